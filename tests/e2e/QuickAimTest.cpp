#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePlayerPrefs.h"
#include "game/Scene/AimTemplates.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/FingerUpEvent.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace {

using kv::testing::GameWorld;
namespace events = kv::quill::gametemplate::events;

// What the aim showed in the instant the throw was decided.
struct AtThrow {
    int uid = -1;
    glm::vec3 crosshair{0.0f};
    glm::vec3 lineEnd{0.0f};
    glm::vec3 cannonForward{0.0f};
    glm::vec3 towardsCrosshair{0.0f};
};

struct QuickDrag {
    std::string name;
    // Plays the finger from the cannon; the last thing it does is lift it. Returns the uid it ends over.
    std::function<int(GameWorld&, const glm::vec2& cannon)> play;
};

// A player who flicks from the cannon to a slot and lets go at once, on the real game. The throw goes
// where the finger was when it lifted, and at that moment the crosshair stands on the finger, the aim line
// ends under the crosshair and the cannon points at it: nothing still trails where the finger was frames
// ago.
TEST(QuickAim, AQuickDragThrowsWhereTheFingerLiftsWithTheAimOnIt) {
    const std::vector<QuickDrag> drags = {
        {"lifted in the frame it arrives",
         [](GameWorld& g, const glm::vec2& cannon) {
             g.pointer.Down(cannon);
             g.Step();
             g.pointer.Move(g.ScreenOfSlot(13));
             g.pointer.Up();
             g.Step();
             return 13;
         }},
        {"one frame on the slot",
         [](GameWorld& g, const glm::vec2& cannon) {
             g.pointer.Down(cannon);
             g.Step();
             g.pointer.Move(g.ScreenOfSlot(13));
             g.Step();
             g.pointer.Up();
             g.Step();
             return 13;
         }},
        {"a frame on each of three slots",
         [](GameWorld& g, const glm::vec2& cannon) {
             g.pointer.Down(cannon);
             g.Step();
             for (int uid : {10, 12}) {
                 g.pointer.Move(g.ScreenOfSlot(uid));
                 g.Step();
             }
             g.pointer.Move(g.ScreenOfSlot(14));
             g.pointer.Up();
             g.Step();
             return 14;
         }},
        {"held on one slot, turned to another as it lifts",
         [](GameWorld& g, const glm::vec2& cannon) {
             g.pointer.Down(cannon);
             g.Step();
             const glm::vec2 to = g.ScreenOfSlot(10);
             for (int i = 1; i <= 10; ++i) {
                 g.pointer.Move(cannon + (to - cannon) * (static_cast<float>(i) / 10.0f));
                 g.Step();
             }
             g.Step(15);
             g.pointer.Move(g.ScreenOfSlot(16));
             g.pointer.Up();
             g.Step();
             return 16;
         }},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        kv::testing::TempDir dir;
        {
            kv::engine::prefs::SqlitePlayerPrefs prefs(dir / "prefs.sqlite3");
            prefs.SetInt("Level", 2);  // no tutorial gate in the way
        }
        GameWorld game(dir / "prefs.sqlite3");
        game.Step();
        ASSERT_TRUE(game.Input().IsInputActive());
        std::optional<AtThrow> thrown;
        int refused = 0;
        game.Listen<events::FingerUpEvent>([&](const events::FingerUpEvent& e) {
            if (!e.IsFingerUp()) return;
            AtThrow at;
            at.uid = e.ContainerItem()->GetUid();
            at.crosshair = game.refs.targetObject->Root()->position();
            at.lineEnd = game.refs.throwBall->references().lineRenderer->GetPosition(1);
            at.cannonForward = game.refs.throwBall->transform().forward();
            at.towardsCrosshair = game.refs.targetObject->GetTargetTransform().position() - game.refs.throwBall->transform().position();
            thrown = at;
        });
        game.Listen<events::CloseAllItemSelected>([&](const events::CloseAllItemSelected&) { ++refused; });

        const glm::vec2 cannon = game.ScreenOf(game.refs.throwBall->transform().position());
        const int expected = drag.play(game, cannon);
        ASSERT_TRUE(thrown.has_value()) << "refused " << refused << " time(s)";
        EXPECT_EQ(thrown->uid, expected);
        EXPECT_EQ(refused, 0);

        // The finger's last point on the aim plane, as the touch layer puts it there.
        const auto finger = kv::engine::render::Camera::Main(game.scene)->ScreenPointToPlane(
            game.ScreenOfSlot(expected), kv::quill::game::scene::AimTemplates::AimPlane());
        ASSERT_TRUE(finger.has_value());
        EXPECT_NEAR(thrown->crosshair.x, finger->x, 1e-3f);
        EXPECT_NEAR(thrown->crosshair.z, finger->z, 1e-3f);
        EXPECT_NEAR(thrown->lineEnd.x, thrown->crosshair.x, 1e-4f);
        EXPECT_NEAR(thrown->lineEnd.z, thrown->crosshair.z - 0.35f, 1e-4f);
        EXPECT_GT(glm::dot(glm::normalize(thrown->cannonForward), glm::normalize(thrown->towardsCrosshair)), 0.9999f)
            << "the cannon points at the crosshair";
    }
}

}  // namespace

// The first update of a press already aims from where the finger is: the crosshair is put on the finger
// before the update is passed on, so the hover, the aim line and the cannon in that very frame are the
// finger's, not those of wherever the crosshair stood after the last throw.
TEST(QuickAim, TheFirstFrameOfAPressAimsAtTheFinger) {
    kv::testing::TempDir dir;
    kv::engine::prefs::SqlitePlayerPrefs(dir / "prefs.sqlite3").SetInt("Level", 2);
    GameWorld game(dir / "prefs.sqlite3");
    game.Step();
    // A first aim leaves the crosshair on the far left of the board.
    game.AimAt(game.ScreenOfSlot(10));
    game.pointer.Up();
    game.Step(200);
    ASSERT_TRUE(game.Input().IsInputActive());

    std::vector<int> hovered;
    game.Listen<events::FingerUpEvent>([&](const events::FingerUpEvent& e) {
        if (!e.IsFingerUp()) hovered.push_back(e.ContainerItem() ? e.ContainerItem()->GetUid() : -1);
    });
    glm::vec3 lineEnd{0.0f}, crosshair{0.0f};
    game.afterFrame = [&](std::int64_t) {
        lineEnd = game.refs.throwBall->references().lineRenderer->GetPosition(1);
        crosshair = game.refs.targetObject->Root()->position();
    };
    game.pointer.Down(game.ScreenOfSlot(16));
    game.Step();
    const auto finger = kv::engine::render::Camera::Main(game.scene)->ScreenPointToPlane(
        game.ScreenOfSlot(16), kv::quill::game::scene::AimTemplates::AimPlane());
    ASSERT_TRUE(finger.has_value());
    ASSERT_FALSE(hovered.empty());
    EXPECT_EQ(hovered.front(), 16) << "the first hover of the press";
    EXPECT_NEAR(crosshair.x, finger->x, 1e-3f);
    EXPECT_NEAR(lineEnd.x, finger->x, 1e-3f) << "the aim line of the press's first frame";
    game.afterFrame = nullptr;
}
