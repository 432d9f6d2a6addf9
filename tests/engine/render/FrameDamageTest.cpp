/*
 * Exercises FrameDamage::Between, which takes two frames, each with a caret flag, and gives the
 * screen box in which they can differ. Sample() builds the same small scene on every call; a table
 * of edits is applied to fresh copies of it, and the resulting box is probed with points it must
 * hold and points it must leave out. The second test keeps one frame on both sides and flips the
 * flag alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FrameDamage.h"

using namespace kv::engine::render;

namespace {
constexpr int kWidth = 540, kHeight = 960;

// A camera ten units back from the origin, a ball, a spark and a label in the UI.
RenderFrame Sample() {
    RenderFrame f;
    f.screenWidth = kWidth;
    f.screenHeight = kHeight;
    CameraView camera;
    camera.view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0));
    // The cast keeps the aspect out of integer division: 540 / 960 would give 0 instead of 0.5625.
    camera.projection = glm::perspective(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 100.0f);
    camera.nearPlane = 0.3f;
    f.camera = camera;
    MeshDraw ball;
    ball.mesh = MeshKind::Sphere;
    ball.surfaces.push_back({});
    f.meshes.push_back(ball);
    ParticleSystemDraw sparks;
    // Lands about 166 pixels from the screen centre on both axes: 2 / (10 * tan 30°) is 0.346 of
    // the half height, 480. Moved to (-2, -2, 0) it lands as far out on the opposite side, so one
    // box round both places has to cross the centre.
    sparks.particles.push_back({{2, 2, 0}, 0.2f, Color::White()});
    f.particleSystems.push_back(sparks);
    UiDraw label;
    label.kind = UiDraw::Kind::Image;
    label.corners = {glm::vec2(10, 10), glm::vec2(10, 50), glm::vec2(110, 50), glm::vec2(110, 10)};
    f.ui.push_back(label);
    return f;
}

// Edges count as inside, so (310, 50), the far corner of the moved label, passes even when it lies
// right on the border.
bool Holds(const ScreenBox& box, glm::vec2 p) { return box.lo.x <= p.x && p.x <= box.hi.x && box.lo.y <= p.y && p.y <= box.hi.y; }
bool IsWhole(const ScreenBox& box) { return box.lo == glm::vec2(0) && box.hi == glm::vec2(kWidth, kHeight); }
}  // namespace

// Where two frames can differ: nowhere for the same drawing, round what changed in both frames for one
// item, the whole screen when the change cannot be placed.
TEST(FrameDamage, HoldsWhatChangedInBothFramesAndNoMore) {
    const RenderFrame before = Sample();
    EXPECT_TRUE(FrameDamage::Between(before, false, before, false).empty());

    const glm::vec2 centre(kWidth / 2.0f, kHeight / 2.0f);
    const struct {
        const char* what;
        std::function<void(RenderFrame&)> change;
        std::vector<glm::vec2> held, notHeld;  // screen points
        bool whole = false;
    } cases[] = {
        {"a label moves", [](RenderFrame& f) { for (auto& c : f.ui[0].corners) c.x += 200; },
         {{10, 10}, {310, 50}}, {centre, {10, 500}}},
        {"a spark moves to the other side", [](RenderFrame& f) { f.particleSystems[0].particles[0].position = {-2, -2, 0}; },
         {centre}, {{5, 5}, {kWidth - 5.0f, kHeight - 5.0f}}},
        {"a spark goes out", [](RenderFrame& f) { f.particleSystems[0].particles.clear(); }, {}, {centre, {10, 10}}},
        {"the ball turns red", [](RenderFrame& f) { f.meshes[0].surfaces[0].base = Color{1, 0, 0, 1}; }, {centre}, {{10, 10}}},
        {"a second label", [](RenderFrame& f) { f.ui.push_back(f.ui[0]); f.ui.back().color = Color{1, 0, 0, 1}; },
         {{60, 30}}, {centre}},
        {"the camera moves", [](RenderFrame& f) { f.camera->view[3].x += 1.0f; }, {}, {}, true},
        {"a ball reaches behind the eye", [](RenderFrame& f) { f.meshes[0].world = glm::translate(glm::mat4(1), glm::vec3(0, 0, 10)); },
         {}, {}, true},
    };
    for (const auto& c : cases) {
        RenderFrame after = Sample();
        c.change(after);
        const ScreenBox damage = FrameDamage::Between(before, false, after, false);
        // Needed for rows with no held points, such as the spark going out: an empty box would
        // otherwise pass them.
        EXPECT_FALSE(damage.empty()) << c.what;
        // Cuts both ways: answering with the whole screen for a small change fails as surely as a
        // partial box for a camera move.
        EXPECT_EQ(IsWhole(damage), c.whole) << c.what;
        for (const glm::vec2 p : c.held) EXPECT_TRUE(Holds(damage, p)) << c.what << ": (" << p.x << ", " << p.y << ")";
        for (const glm::vec2 p : c.notHeld) EXPECT_FALSE(Holds(damage, p)) << c.what << ": (" << p.x << ", " << p.y << ")";
    }
}

// A caret that blinks on or off changes only the field it sits in.
TEST(FrameDamage, ACaretsBlinkChangesItsFieldAlone) {
    RenderFrame frame = Sample();
    UiDraw field;
    field.kind = UiDraw::Kind::Text;
    field.text = "Quill";
    field.fontSize = 20;
    field.caret = true;
    field.corners = {glm::vec2(300, 800), glm::vec2(300, 840), glm::vec2(500, 840), glm::vec2(500, 800)};
    frame.ui.push_back(field);
    // The same frame stands on both sides, so the flag is all that can cause damage. The label
    // round (60, 30) has no caret set and must stay outside the box.
    const ScreenBox damage = FrameDamage::Between(frame, false, frame, true);
    EXPECT_TRUE(Holds(damage, {400, 820}));
    EXPECT_FALSE(Holds(damage, {60, 30}));
    EXPECT_FALSE(Holds(damage, {270, 480}));
}
