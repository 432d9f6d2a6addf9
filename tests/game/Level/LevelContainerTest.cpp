/*
 * Builds boards of several widths in a BoardWorld and checks what CreateBoard does to the scene
 * around them: the stage position, the camera, the active platform, the cannon and the move
 * counter. Two further tests follow what runs in game time afterwards, the stage slide and the
 * lamp show, by calling Step and reading the state between frames. CreateBoard has to come first
 * in each test, because the width it receives decides the rest.
 */
#include "game/Scripts/Level/LevelContainer.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleSystemRenderer.h"
#include "game/Scripts/Level/ContainerController.h"
#include "support/game/BoardWorld.h"

using namespace kv::engine;
using namespace kv::quill::gametemplate::level;
using kv::testing::BoardWorld;

namespace {
// A full board in one colour; these tests depend on the width, not on the layout.
std::vector<int> Filled(int column, int row) { return std::vector<int>(static_cast<std::size_t>(column * row), 1); }

void ExpectVec(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}
}  // namespace

TEST(LevelContainerTest, EachSupportedWidthFitsStageCameraAndPlatform) {
    struct Case { int column; float offset; glm::vec3 camera; float fov; int platform; };
    const Case cases[] = {
        {9, 0.24f, {2.24f, 9.65f, -4.74f}, 60.0f, 0},
        {11, -0.24f, {2.24f, 9.65f, -4.74f}, 65.0f, 1},
        {13, -0.71f, {2.26f, 9.65f, -4.74f}, 75.0f, 2},
        {15, -1.24f, {2.24f, 9.65f, -4.74f}, 80.0f, 3},
    };
    // A new world per width, so a platform switched on by one case cannot satisfy the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        BoardWorld world;
        ASSERT_TRUE(world.Controller().CreateBoard(c.column, 2, Filled(c.column, 2), {}));
        ExpectVec(world.stage->transform().position(), {c.offset, 0.0f, -0.4f});
        ExpectVec(world.camera->transform().position(), c.camera);
        EXPECT_FLOAT_EQ(world.camera->fieldOfView(), c.fov);
        // Checks all four platforms, so a second one left active fails as well as a missing one.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(world.stage->Platforms[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i == c.platform);
        const auto& show = *world.stage->sceneRefs().lightPlatforms[static_cast<std::size_t>(c.platform)];
        EXPECT_TRUE(show.SideLampsLeft[0]->Particle()->isPlaying()) << "its lamp show started";
        EXPECT_TRUE(show.SideLampsRight[0]->Particle()->isPlaying());
        EXPECT_TRUE(world.cannon->activeSelf() && world.moveCounter->activeSelf());
    }
}

TEST(LevelContainerTest, AnotherWidthShowsNoPlatformAndLeavesTheCameraButShowsCannonAndCounter) {
    BoardWorld world;
    // Values unlike those in the table above, set before CreateBoard, so a write to the camera
    // would show.
    world.camera->transform().SetPosition({1.0f, 2.0f, 3.0f});
    world.camera->SetFieldOfView(42.0f);
    ASSERT_TRUE(world.Controller().CreateBoard(10, 2, Filled(10, 2), {}));
    // The x offset stays 0 for this width, while z still goes to -0.4.
    ExpectVec(world.stage->transform().position(), {0.0f, 0.0f, -0.4f});
    ExpectVec(world.camera->transform().position(), {1.0f, 2.0f, 3.0f});
    EXPECT_FLOAT_EQ(world.camera->fieldOfView(), 42.0f);
    for (const auto& platform : world.stage->Platforms) EXPECT_FALSE(platform->gameObject().activeSelf());
    EXPECT_TRUE(world.cannon->activeSelf());
    EXPECT_TRUE(world.moveCounter->activeSelf());
}

TEST(LevelContainerTest, MoveSlidesTheStageTowardsThePlayerInGameTime) {
    BoardWorld world;
    ASSERT_TRUE(world.Controller().CreateBoard(9, 2, Filled(9, 2), {}));
    auto slide = world.stage->Move(1.5f, 1.0f);  // 1 s of game time: 20 frames
    world.Step(10);
    // Halfway through the time the stage has covered half the distance, 0.75 of 1.5, so the slide
    // is linear and lowers z.
    EXPECT_NEAR(world.stage->transform().position().z, -0.4f - 0.75f, 1e-4f);
    EXPECT_FALSE(slide.IsCompleted());
    world.Step(10);
    EXPECT_TRUE(slide.IsCompleted());
    // -0.4 - 1.5 = -1.9; the x offset for width 9 is kept.
    ExpectVec(world.stage->transform().position(), {0.24f, 0.0f, -1.9f});
}

TEST(LevelContainerTest, TheLampShowLightsEachWallInOrderInOneLight) {
    BoardWorld world;
    ASSERT_TRUE(world.Controller().CreateBoard(9, 2, Filled(9, 2), {}));
    const auto& show = *world.stage->sceneRefs().lightPlatforms[0];
    // Lamps 0.15 s of game time apart: 3 frames (a flash lasts 0.6 s, 12 frames).
    for (int frame = 0; frame < 12; ++frame) {
        // Frame 0 is checked before any step, because the first lamp has to be playing as soon as
        // CreateBoard returns.
        if (frame > 0) world.Step();
        for (int k = 0; k < 4; ++k) {
            // Lamp k starts at frame 3k, so at 0, 3, 6 and 9. The loop ends at frame 11, before
            // lamp 0 finishes its 12 frames, so a started lamp still counts as playing.
            EXPECT_EQ(show.SideLampsLeft[static_cast<std::size_t>(k)]->Particle()->isPlaying(), frame >= 3 * k)
                << "frame " << frame << " lamp " << k;
            EXPECT_EQ(show.SideLampsRight[static_cast<std::size_t>(k)]->Particle()->isPlaying(), frame >= 3 * k);
        }
    }
    // Shared materials are compared by identity: the lamps must hold the same object, and it must
    // be one from the platform's own list.
    const auto light = show.SideLampsLeft[0]->Particle()->renderer().sharedMaterial();
    ASSERT_NE(light, nullptr);
    bool known = false;
    for (const auto& m : show.LightMaterialWrapper.LightMaterials) known = known || m == light;
    EXPECT_TRUE(known);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(show.SideLampsLeft[static_cast<std::size_t>(k)]->Particle()->renderer().sharedMaterial(), light);
        EXPECT_EQ(show.SideLampsRight[static_cast<std::size_t>(k)]->Particle()->renderer().sharedMaterial(), light);
    }
}
