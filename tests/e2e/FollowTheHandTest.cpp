#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/headless/RecordingRenderBackend.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHitTest.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/DecreaseMoveCountEvent.h"
#include "game/Scripts/Events/FingerUpEvent.h"
#include "game/Scene/AimTemplates.h"
#include "game/Scene/BoardTemplates.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace {

using kv::engine::headless::RecordingRenderBackend;
using kv::testing::GameWorld;
namespace events = kv::quill::gametemplate::events;

// Where the fingertip of the drawn hand lies in its picture's box, as fractions from the bottom-left:
// the top of the raised finger (the screenshot test finds it there in the drawn pixels).
constexpr glm::vec2 kFingertip{0.44f, 0.955f};

// A player who knows only what is drawn. It waits for a tutorial hand to show, then does what the hand
// says: when its fingertip rests on a button it presses the button, otherwise it presses the cannon, drags
// to the fingertip, holds while the crosshair settles and lets go.
struct HandFollower {
    GameWorld& game;
    const RecordingRenderBackend& screen;
    int throwsTaken = 0, refusals = 0, taps = 0;
    int thrownAt = -1;  // the slot of the last throw, to check it lies under the fingertip
    std::vector<std::string> log;  // one line per move, for the failure messages

    HandFollower(GameWorld& g, const RecordingRenderBackend& s) : game(g), screen(s) {
        game.Listen<events::DecreaseMoveCountEvent>([this](const events::DecreaseMoveCountEvent&) { ++throwsTaken; });
        game.Listen<events::CloseAllItemSelected>([this](const events::CloseAllItemSelected&) { ++refusals; });
        game.Listen<events::FingerUpEvent>([this](const events::FingerUpEvent& e) {
            if (e.IsFingerUp()) thrownAt = e.ContainerItem()->GetUid();
        });
    }

    // The fingertips of the hands drawn in the last frame.
    std::vector<glm::vec2> Fingertips() const {
        std::vector<glm::vec2> tips;
        for (const auto& item : screen.lastFrame().ui) {
            if (item.kind != kv::engine::render::UiDraw::Kind::Image || item.sprite != "Hand" || item.color.a <= 0.0f)
                continue;
            const glm::vec2 bottomLeft = item.corners[0], topLeft = item.corners[1], bottomRight = item.corners[3];
            tips.push_back(bottomLeft + (bottomRight - bottomLeft) * kFingertip.x + (topLeft - bottomLeft) * kFingertip.y);
        }
        return tips;
    }
    bool HandShown() const { return !Fingertips().empty(); }

    // Follows the one hand drawn now; a throw must be one the game takes (a move spent, nothing refused).
    void FollowTheHand() {
        const auto tips = Fingertips();
        ASSERT_EQ(tips.size(), 1u) << "one hand at a time\n" << Moves();
        const glm::vec2 tip = tips.front();
        // What a press there would land on: a button takes it, the board does not.
        if (auto* graphic = kv::engine::ui::UiHitTest::Raycast(game.scene, tip);
            graphic && kv::engine::ui::UiHitTest::ClickTargetOf(*graphic)) {
            log.push_back("tap " + graphic->gameObject().name());
            ++taps;
            game.TapAt(tip);
            return;
        }
        log.push_back("throw at (" + std::to_string(tip.x) + ", " + std::to_string(tip.y) + ")");
        const int spent = throwsTaken, refused = refusals;
        game.ThrowAt(tip);
        EXPECT_EQ(refusals, refused) << "the tutorial refused the throw at the hand\n" << Moves();
        EXPECT_EQ(throwsTaken, spent + 1) << "the release at the hand threw nothing\n" << Moves();
        // Not a throw that only got there because the crosshair stops at the edge of its reach: the slot
        // thrown at is the one under the fingertip.
        const auto under = kv::engine::render::Camera::Main(game.scene)->ScreenPointToPlane(
            tip, kv::quill::game::scene::AimTemplates::AimPlane());
        ASSERT_TRUE(under.has_value());
        auto* slot = game.Board().SlotOf(thrownAt);
        ASSERT_NE(slot, nullptr);
        EXPECT_LT(glm::distance(slot->transform().position(), *under), kv::quill::game::scene::BoardTemplates::kSlotRadius)
            << "the throw went to slot " << thrownAt << ", not under the fingertip\n" << Moves();
    }

    std::string Moves() const {
        std::string s;
        for (const auto& line : log) s += line + "\n";
        return s;
    }
};

// Plays the shown level by its hands until the success screen opens, at most maxMoves moves.
void PlayByTheHands(GameWorld& game, HandFollower& player, int maxMoves) {
    for (int move = 0; move < maxMoves && !game.SuccessShown(); ++move) {
        // A hand shows as soon as the step before is passed; the player waits for that ball to land.
        const int waited = game.StepUntil(
            [&] { return (player.HandShown() && game.Input().IsInputActive()) || game.SuccessShown() != nullptr; }, 500);
        ASSERT_GE(waited, 0) << "no hand showed and the level was not won\n" << player.Moves();
        if (game.SuccessShown()) return;
        const int refusalsBefore = player.refusals, throwsBefore = player.throwsTaken;
        ASSERT_NO_FATAL_FAILURE(player.FollowTheHand());
        if (player.refusals != refusalsBefore || player.throwsTaken != throwsBefore + 1) return;
    }
    game.StepUntil([&] { return game.SuccessShown() != nullptr; }, 500);
}

class FollowTheHand : public ::testing::TestWithParam<glm::ivec2> {};

// From a fresh start, the tutorial of level 0 and the five steps of level 1 are won by following the hands
// alone; each throw is one the tutorial lets through.
TEST_P(FollowTheHand, WinsLevelsZeroAndOneByTheHandsAlone) {
    kv::testing::TempDir dir;
    auto screen = std::make_shared<RecordingRenderBackend>();
    GameWorld game(dir / "prefs.sqlite3", screen, GetParam());
    HandFollower player(game, *screen);
    game.Step();
    ASSERT_EQ(game.Model().Level(), 0);

    PlayByTheHands(game, player, 3);
    ASSERT_NE(game.SuccessShown(), nullptr) << player.Moves();
    EXPECT_EQ(player.throwsTaken, 3) << player.Moves();
    EXPECT_EQ(player.refusals, 0);
    EXPECT_EQ(game.Model().Tutorial(), 3);

    game.Step(50);  // the popup's entrance
    game.Tap(*game.SuccessShown()->references().NextLevelButton->gameObject().GetComponent<kv::engine::ui::RectTransform>());
    game.Step();
    ASSERT_EQ(game.Model().Level(), 1);
    ASSERT_EQ(game.SuccessShown(), nullptr);

    player.log.clear();
    PlayByTheHands(game, player, 5);
    ASSERT_NE(game.SuccessShown(), nullptr) << player.Moves();
    EXPECT_EQ(player.throwsTaken, 3 + 5) << player.Moves();
    EXPECT_EQ(player.refusals, 0);
    EXPECT_EQ(game.Model().Tutorial(), 6);
}

// Level 5: the hand shows the hammer, then the pieces the hammer is for; the throw there passes the step,
// and no hand is drawn after it.
TEST_P(FollowTheHand, PassesTheHammerStepOfLevelFiveByTheHands) {
    kv::testing::TempDir dir;
    {
        kv::engine::prefs::SqlitePlayerPrefs stored(dir / "prefs.sqlite3");
        stored.SetInt("Level", 5);
        stored.SetInt("Tutorial", 6);
    }
    auto screen = std::make_shared<RecordingRenderBackend>();
    GameWorld game(dir / "prefs.sqlite3", screen, GetParam());
    HandFollower player(game, *screen);
    game.Step();
    ASSERT_EQ(game.Model().Level(), 5);

    for (int move = 0; move < 4 && game.Model().Tutorial() == 6; ++move) {
        ASSERT_GE(game.StepUntil([&] { return player.HandShown(); }, 500), 0) << "no hand showed\n" << player.Moves();
        ASSERT_NO_FATAL_FAILURE(player.FollowTheHand());
        game.StepUntil([&] { return game.Input().IsInputActive(); }, 500);
    }
    EXPECT_EQ(game.Model().Tutorial(), 7) << player.Moves();
    EXPECT_EQ(player.taps, 1) << "the hammer, pressed once\n" << player.Moves();
    EXPECT_EQ(player.throwsTaken, 1) << player.Moves();
    EXPECT_EQ(player.refusals, 0) << player.Moves();
    ASSERT_GE(game.StepUntil([&] { return game.Input().IsInputActive(); }, 500), 0);
    game.Step(300);  // the board's slide, which shows the hand of the stored step
    EXPECT_FALSE(player.HandShown()) << "the tutorial is over";
}

// A phone's portrait window, a wider one and a landscape one: the hands go where the camera shows the pieces.
INSTANTIATE_TEST_SUITE_P(Windows, FollowTheHand, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(720, 1080), glm::ivec2(960, 540)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
