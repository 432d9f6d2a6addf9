/*
 * Pins down what RenderFrame::SameDrawing counts as a difference. Sample() fills a frame with one
 * item of each kind, and a table of named edits each alters one shown thing in a fresh copy, which
 * must then compare as different from the untouched base. A last frame changes only things that do
 * not show and must still compare as equal. Because the rows index straight into the sample's
 * lists, Sample() and the table have to be changed together.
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
    RenderFrame f;
    // The index and time are given definite values here so that the closing check can move them to
    // 8 and 9.0 and expect no difference.
    f.frameIndex = 7;
    f.realTime = 1.25;
    f.screenWidth = 540;
    f.screenHeight = 960;
    // The camera is optional, and the camera rows write through f.camera-> without testing it, so
    // it has to be present. The "no camera" row resets it to cover the other state.
    f.camera.emplace();
    MeshDraw mesh;
    mesh.name = "Piece";
    // One default surface is enough for the colour, highlight and shadow rows, which edit
    // surfaces[0]; without it they would index an empty vector.
    mesh.surfaces.push_back({});
    mesh.surfacesStamp = 3;
    f.meshes.push_back(mesh);
    SpriteDraw sprite;
    sprite.sprite = "crosshair";
    f.sprites.push_back(sprite);
    LineDraw line;
    // Two points, because the "line point" row moves points[1]. The row that adds a third point
    // checks the length of the list instead.
    line.points = {{0, 0, 0}, {1, 0, 0}};
    f.lines.push_back(line);
    ParticleSystemDraw glow;
    // A single default particle, there for the rows that change particles[0]. Clearing the list of
    // systems and adding a particle to this one are separate rows, as the two lists can differ
    // independently.
    glow.particles.emplace_back();
    f.particleSystems.push_back(glow);
    TextDraw moves;
    moves.text = "5";
    f.texts.push_back(moves);
    UiDraw text;
    // Starts as Text so that the "UI kind" row has something to change when it sets Image. An edit
    // that writes the value already there would leave the frames equal and fail its row.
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
    // One row per field a frame shows: leaving any of them out of the comparison freezes that change.
    const std::vector<std::pair<const char*, std::function<void(RenderFrame&)>>> shown = {
        {"screen width", [](RenderFrame& f) { f.screenWidth = 541; }},
        {"screen height", [](RenderFrame& f) { f.screenHeight = 961; }},
        {"no camera", [](RenderFrame& f) { f.camera.reset(); }},
        {"camera view", [](RenderFrame& f) { f.camera->view[3].x = 1.0f; }},
        {"camera projection", [](RenderFrame& f) { f.camera->projection[0].x = 2.0f; }},
        {"camera position", [](RenderFrame& f) { f.camera->position.y = 1.0f; }},
        {"camera forward", [](RenderFrame& f) { f.camera->forward = {0, -1, 0}; }},
        {"camera field of view", [](RenderFrame& f) { f.camera->fieldOfView = 40.0f; }},
        {"camera near plane", [](RenderFrame& f) { f.camera->nearPlane = 1.0f; }},
        {"camera far plane", [](RenderFrame& f) { f.camera->farPlane = 50.0f; }},
        {"camera aspect", [](RenderFrame& f) { f.camera->aspect = 2.0f; }},
        {"background", [](RenderFrame& f) { f.camera->background = Color::White(); }},
        {"mesh moved", [](RenderFrame& f) { f.meshes[0].world[3].y = 0.5f; }},
        {"mesh kind", [](RenderFrame& f) { f.meshes[0].mesh = MeshKind::Sphere; }},
        {"mesh colour", [](RenderFrame& f) { f.meshes[0].surfaces[0].base = Color::Black(); }},
        {"mesh highlight", [](RenderFrame& f) { f.meshes[0].surfaces[0].specular = Color::White(); }},
        {"mesh shadow", [](RenderFrame& f) { f.meshes[0].surfaces[0].shadow = Color::White(); }},
        {"another surface", [](RenderFrame& f) { f.meshes[0].surfaces.push_back({}); }},
        {"one mesh fewer", [](RenderFrame& f) { f.meshes.clear(); }},
        {"sprite image", [](RenderFrame& f) { f.sprites[0].sprite = "hand"; }},
        {"sprite moved", [](RenderFrame& f) { f.sprites[0].world[3].x = 0.25f; }},
        {"sprite size", [](RenderFrame& f) { f.sprites[0].size = {2.0f, 2.0f}; }},
        {"sprite colour", [](RenderFrame& f) { f.sprites[0].color.a = 0.5f; }},
        {"sprite overlay", [](RenderFrame& f) { f.sprites[0].overlay = true; }},
        {"one sprite more", [](RenderFrame& f) { f.sprites.push_back(f.sprites[0]); }},
        {"line point", [](RenderFrame& f) { f.lines[0].points[1].x = 2.0f; }},
        {"line point more", [](RenderFrame& f) { f.lines[0].points.push_back({2, 0, 0}); }},
        {"line start width", [](RenderFrame& f) { f.lines[0].startWidth = 0.2f; }},
        {"line end width", [](RenderFrame& f) { f.lines[0].endWidth = 0.2f; }},
        {"line start colour", [](RenderFrame& f) { f.lines[0].startColor = Color::Black(); }},
        {"line end colour", [](RenderFrame& f) { f.lines[0].endColor = Color::Black(); }},
        {"one line fewer", [](RenderFrame& f) { f.lines.clear(); }},
        {"particle moved", [](RenderFrame& f) { f.particleSystems[0].particles[0].position.z = 1.0f; }},
        {"particle size", [](RenderFrame& f) { f.particleSystems[0].particles[0].size = 0.3f; }},
        {"particle faded", [](RenderFrame& f) { f.particleSystems[0].particles[0].color.a = 0.3f; }},
        {"one particle more", [](RenderFrame& f) { f.particleSystems[0].particles.emplace_back(); }},
        {"one particle system fewer", [](RenderFrame& f) { f.particleSystems.clear(); }},
        {"3D text", [](RenderFrame& f) { f.texts[0].text = "4"; }},
        {"3D text moved", [](RenderFrame& f) { f.texts[0].world[3].z = 0.5f; }},
        {"3D text size", [](RenderFrame& f) { f.texts[0].size = 2.0f; }},
        {"3D text colour", [](RenderFrame& f) { f.texts[0].color = Color::Black(); }},
        {"3D text anchor", [](RenderFrame& f) { f.texts[0].anchor = TextAnchor::UpperLeft; }},
        {"one 3D text fewer", [](RenderFrame& f) { f.texts.clear(); }},
        {"UI kind", [](RenderFrame& f) { f.ui[0].kind = UiDraw::Kind::Image; }},
        {"UI moved", [](RenderFrame& f) { f.ui[0].corners[2].x = 10.0f; }},
        {"UI colour", [](RenderFrame& f) { f.ui[0].color = Color::Black(); }},
        {"UI sprite", [](RenderFrame& f) { f.ui[0].sprite = "Coin"; }},
        {"UI fill method", [](RenderFrame& f) { f.ui[0].fill.method = UiFill::Method::Radial360; }},
        {"UI fill origin", [](RenderFrame& f) { f.ui[0].fill.origin = 2; }},
        {"UI fill amount", [](RenderFrame& f) { f.ui[0].fill.amount = 0.5f; }},
        {"UI fill turn", [](RenderFrame& f) { f.ui[0].fill.clockwise = false; }},
        {"UI text", [](RenderFrame& f) { f.ui[0].text = "Lvl 4"; }},
        {"UI font size", [](RenderFrame& f) { f.ui[0].fontSize = 30.0f; }},
        {"UI alignment", [](RenderFrame& f) { f.ui[0].alignment = TextAnchor::LowerRight; }},
        {"caret", [](RenderFrame& f) { f.ui[0].caret = true; }},
        {"one UI item more", [](RenderFrame& f) { f.ui.push_back(f.ui[0]); }},
    };
    // Stays const through the whole test, so every row and the closing check are measured against
    // the same untouched frame.
    const RenderFrame base = Sample();
    // The second Sample() is built separately and shares no storage with base, so this passes only
    // if contents are compared rather than addresses. It also guards the rows below: if two plain
    // samples already differed, each of them would pass for the wrong reason.
    EXPECT_TRUE(base.SameDrawing(Sample()));
    for (const auto& [name, change] : shown) {
        // Built anew for each row, so a difference can come only from that row's edit and not from
        // an earlier one.
        RenderFrame f = Sample();
        change(f);
        // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names every
        // field the comparison misses.
        EXPECT_FALSE(base.SameDrawing(f)) << name;
        // Asked in the other direction too, since a comparison that walks only its own lists can
        // miss extra items in the other frame. With "one mesh fewer", f has no meshes and base has
        // one: a loop over f's meshes would find nothing to object to.
        EXPECT_FALSE(f.SameDrawing(base)) << name;
    }

    // All the changes that do not show are gathered in one frame, so a failure here does not say
    // which of them was compared.
    RenderFrame later = Sample();
    later.frameIndex = 8;
    later.realTime = 9.0;
    later.meshes[0].name = "Other";
    // The stamp goes from 3 to 4 while the surface colours stay as they were. Equality therefore
    // has to rest on the surfaces themselves; comparing stamps would redraw a frame that looks the
    // same.
    later.meshes[0].surfacesStamp = 4;
    // Inside a surface the material name is ignored although base, specular and shadow count, so
    // surfaces cannot be compared by every member they have.
    later.meshes[0].surfaces[0].material = "Renamed";
    later.meshes[0].layer = 3;
    later.ui[0].name = "Label";
    EXPECT_TRUE(base.SameDrawing(later)) << "nothing shown changed";
}
