/*
 * Tests aiming by touch at two levels. The first test sends pointer events through a whole board,
 * from the press on the cannon through the drag to the release, and reads the throw from the
 * recorded messages. The second calls the touch bridge directly to pin down what it does within
 * one press. Input and movement are worked off in frames, so the world is stepped after each
 * pointer change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/game/AimWorld.h"

namespace {

using kv::testing::AimWorld;

glm::vec2 ScreenOfWorld(AimWorld& world, const glm::vec3& p) {
    const auto s = world.board.camera->WorldToScreenPoint(p);
    return {s.x, s.y};
}

TEST(AimDrag, APointerDraggedFromTheCannonToASlotThrowsAtThatSlotOnce) {
    AimWorld world;
    std::vector<int> ids(9 * 8);
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>(i % 4);
    ASSERT_TRUE(world.board.Controller().CreateBoard(9, 8, ids, {}));
    world.Step(2);
    EXPECT_FALSE(world.board.scene.app().multiTouchEnabled());

    // Slots are numbered row by row with nine to a row, so this is row 3, column 5, slot 32.
    const int uid = 3 * 9 + 5;
    const glm::vec2 from = ScreenOfWorld(world, world.cannon.stand->transform().position());
    const glm::vec2 to = world.ScreenOf(uid);
    world.pointer.Down(from);
    world.Step();
    EXPECT_TRUE(world.board.aim.targetObject->gameObject().activeInHierarchy());
    for (int i = 1; i <= 10; ++i) {
        // The move is spread over ten frames, and at i = 10 the pointer is on the slot.
        world.pointer.Move(from + (to - from) * (static_cast<float>(i) / 10.0f));
        world.Step();
    }
    world.Step(15);  // the crosshair settles on the slot
    const auto slotPos = world.board.Controller().SlotOf(uid)->transform().position();
    EXPECT_NEAR(glm::distance(world.board.aim.root->transform().position(), slotPos), 0.0f, 0.05f);
    // The aim line ends under the crosshair.
    EXPECT_NEAR(world.cannon.aimLine->GetPosition(1).x, slotPos.x, 0.05f);
    world.pointer.Up();
    world.Step(3);

    int thrown = 0;
    for (const auto& m : world.messages)
        if (m.name == "FingerUp" && m.flag) {
            ++thrown;
            EXPECT_EQ(m.slot.get(), world.board.Controller().SlotOf(uid));
        }
    // One release gives one flagged FingerUp and uses one move.
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(world.Count("DecreaseMoveCount"), 1);
    EXPECT_FALSE(world.board.aim.targetObject->gameObject().activeInHierarchy());
    EXPECT_FALSE(world.TouchManager().enabled());
}

TEST(AimDrag, TheBridgeSnapsTheCrosshairOncePerPressAndIsQuietAfterTheUp) {
    AimWorld world;
    world.Step();
    auto& bridge = *world.touch;
    int updates = 0;
    bridge.onFingerUpdate.AddListener([&] { ++updates; });
    kv::engine::input::Finger finger;
    auto& root = world.board.aim.root->transform();

    bridge.OnFingerDown(finger);
    bridge.OnFingerDownWorld({1.0f, 0.0f, 0.5f});
    bridge.OnFingerDownWorld({2.0f, 0.0f, 0.5f});
    // The second position of the same press, at x = 2, is ignored: only the first one snaps the
    // crosshair.
    EXPECT_EQ(root.position(), glm::vec3(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(world.board.aim.fingerPoint->transform().position(), glm::vec3(1.0f, 0.0f, 0.5f));
    bridge.OnFingerUpdate(finger);
    bridge.OnFingerUp(finger);
    bridge.OnFingerUpdate(finger);
    // The update after the finger went up is not passed on.
    EXPECT_EQ(updates, 1);
    // A new press snaps again.
    bridge.OnFingerDown(finger);
    bridge.OnFingerDownWorld({2.0f, 0.0f, 0.5f});
    EXPECT_EQ(root.position(), glm::vec3(2.0f, 0.0f, 0.5f));
}

}  // namespace
