/*
 * Checks RenderFrame::SameDrawing by changing one sample frame in many small ways. Sample() builds
 * equal frames on each call; the test alters a copy through a table of named changes and compares
 * it with an untouched base. Changes in the table must make the frames differ, while a last group
 * of changes, made together, must leave them the same.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"

using namespace kv::engine::render;

namespace {
// A frame with one of everything, so a change to any part of it can be made.
RenderFrame Sample() {
    // The entries are also what the changes below index into: an empty camera, surface list or
    // particle list would make them reach for something that is not there.
    RenderFrame f;
    f.frameIndex = 7;
    f.realTime = 1.25;
    f.screenWidth = 540;
    f.screenHeight = 960;
    f.camera.emplace();
    MeshDraw mesh;
    mesh.name = "Piece";
    mesh.surfaces.push_back({});
    mesh.surfacesStamp = 3;
    f.meshes.push_back(mesh);
    SpriteDraw sprite;
    sprite.sprite = "crosshair";
    f.sprites.push_back(sprite);
    LineDraw line;
    // Two points, since the "line point" change moves points[1].
    line.points = {{0, 0, 0}, {1, 0, 0}};
    f.lines.push_back(line);
    ParticleSystemDraw glow;
    glow.particles.emplace_back();
    f.particleSystems.push_back(glow);
    TextDraw moves;
    moves.text = "5";
    f.texts.push_back(moves);
    UiDraw text;
    text.kind = UiDraw::Kind::Text;
    text.text = "Lvl 3";
    f.ui.push_back(text);
    return f;
}
}  // namespace

// The renderer skips a frame that draws what the last one did: every part that shows on screen must tell
// two frames apart, and what does not show (the frame's number and time, names, layers, which working-out
// of a renderer's colours a mesh holds) must not.
TEST(RenderFrame, FramesDrawTheSameUnlessSomethingShownDiffers) {
    // Each entry must set a value that Sample() does not already have, such as width 541 against
    // 540; otherwise the two frames would be equal and the check would fail. A new shown field
    // needs an entry here.
    const std::vector<std::pair<const char*, std::function<void(RenderFrame&)>>> shown = {
        {"screen size", [](RenderFrame& f) { f.screenWidth = 541; }},
        {"no camera", [](RenderFrame& f) { f.camera.reset(); }},
        {"camera moved", [](RenderFrame& f) { f.camera->view[3].x = 1.0f; }},
        {"background", [](RenderFrame& f) { f.camera->background = Color::White(); }},
        {"mesh moved", [](RenderFrame& f) { f.meshes[0].world[3].y = 0.5f; }},
        {"mesh kind", [](RenderFrame& f) { f.meshes[0].mesh = MeshKind::Sphere; }},
        {"mesh colour", [](RenderFrame& f) { f.meshes[0].surfaces[0].base = Color::Black(); }},
        {"mesh shadow", [](RenderFrame& f) { f.meshes[0].surfaces[0].shadow = Color::White(); }},
        {"another surface", [](RenderFrame& f) { f.meshes[0].surfaces.push_back({}); }},
        {"one mesh fewer", [](RenderFrame& f) { f.meshes.clear(); }},
        {"sprite overlay", [](RenderFrame& f) { f.sprites[0].overlay = true; }},
        {"sprite colour", [](RenderFrame& f) { f.sprites[0].color.a = 0.5f; }},
        {"line point", [](RenderFrame& f) { f.lines[0].points[1].x = 2.0f; }},
        {"line width", [](RenderFrame& f) { f.lines[0].endWidth = 0.2f; }},
        {"particle moved", [](RenderFrame& f) { f.particleSystems[0].particles[0].position.z = 1.0f; }},
        {"particle faded", [](RenderFrame& f) { f.particleSystems[0].particles[0].color.a = 0.3f; }},
        {"3D text", [](RenderFrame& f) { f.texts[0].text = "4"; }},
        {"UI text", [](RenderFrame& f) { f.ui[0].text = "Lvl 4"; }},
        {"UI moved", [](RenderFrame& f) { f.ui[0].corners[2].x = 10.0f; }},
        {"UI fill", [](RenderFrame& f) { f.ui[0].fill.amount = 0.5f; }},
        {"caret", [](RenderFrame& f) { f.ui[0].caret = true; }},
    };
    const RenderFrame base = Sample();
    // Without this check a SameDrawing that answered false to everything would pass the whole
    // loop.
    EXPECT_TRUE(base.SameDrawing(Sample()));
    for (const auto& [name, change] : shown) {
        // A new sample for each change, so that a difference can come only from the change named
        // in the message.
        RenderFrame f = Sample();
        change(f);
        EXPECT_FALSE(base.SameDrawing(f)) << name;
        // Asked both ways because lists can differ in length: with "another surface" the extra
        // entry is in f, with "one mesh fewer" it is in base. A comparison that walked only its
        // own list could miss one of them.
        EXPECT_FALSE(f.SameDrawing(base)) << name;
    }

    // All the unseen changes go into one frame: if even one of them counted as a difference, the
    // frames would no longer compare equal.
    RenderFrame later = Sample();
    later.frameIndex = 8;
    later.realTime = 9.0;
    later.meshes[0].name = "Other";
    later.meshes[0].surfacesStamp = 4;
    later.meshes[0].surfaces[0].material = "Renamed";
    later.meshes[0].layer = 3;
    later.ui[0].name = "Label";
    EXPECT_TRUE(base.SameDrawing(later)) << "nothing shown changed";
}
