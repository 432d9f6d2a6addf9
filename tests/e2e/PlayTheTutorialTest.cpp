#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/DecreaseMoveCountEvent.h"
#include "game/Scripts/Events/FingerUpEvent.h"
#include "game/Scripts/Events/GainStarEvent.h"
#include "game/Scripts/Events/LevelCompleteCheckEvent.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "support/TempDir.h"
#include "support/game/GameWorld.h"

namespace {

using kv::testing::GameWorld;
using kv::quill::game::Menu::MenuNames;
namespace events = kv::quill::gametemplate::events;

// What the player sees on the game-play screen.
std::string LevelText(GameWorld& game) { return game.PlayView()->references().LevelText->text(); }
std::string MovesText(GameWorld& game) { return game.PlayView()->references().MoveCountText->text(); }

// A first start on a fresh machine: the tutorial opens, the player drags from the cannon through its three
// steps (and one throw it refuses), wins, presses Next and lands on level 1; what was won is in the file.
TEST(PlayTheTutorial, FromAFreshStartToLevelOneWithTheWinInThePreferencesFile) {
    kv::testing::TempDir dir;
    const std::filesystem::path prefsFile = dir / "prefs.sqlite3";
    ASSERT_FALSE(std::filesystem::exists(prefsFile));
    int stars = 0;  // what the board's star bands paid
    {
        GameWorld game(prefsFile);
        ASSERT_TRUE(game.prefs->IsPersistent()) << game.prefs->failure();
        // What a late listener hears, in order: throws, resolutions, the success screen, level loads.
        std::vector<std::string> heard;
        int movesSpent = 0, refusals = 0;
        game.Listen<events::FingerUpEvent>([&](const events::FingerUpEvent& e) {
            if (e.IsFingerUp()) heard.push_back("throw " + std::to_string(e.ContainerItem()->GetUid()));
        });
        game.Listen<events::DecreaseMoveCountEvent>([&](const events::DecreaseMoveCountEvent&) { ++movesSpent; });
        game.Listen<events::GainStarEvent>([&](const events::GainStarEvent& e) { stars += e.Count(); });
        game.Listen<events::CloseAllItemSelected>([&](const events::CloseAllItemSelected&) { ++refusals; });
        game.Listen<events::LevelCompleteCheckEvent>([&](const events::LevelCompleteCheckEvent& e) {
            heard.push_back(e.IsLevelComplete() ? "complete" : "not complete");
        });
        game.Listen<events::OpenMenuEventPtr>([&](const events::OpenMenuEventPtr& e) {
            if (e->MenuName() == MenuNames::SuccessMenu) heard.push_back("success");
        });
        game.Listen<events::LevelLoadEvent>([&](const events::LevelLoadEvent&) { heard.push_back("load"); });

        // The first frame shows the tutorial's board under its game-play screen.
        game.Step();
        ASSERT_NE(game.PlayView(), nullptr);
        EXPECT_EQ(game.Model().Level(), 0);
        EXPECT_EQ(game.Model().Tutorial(), 0);
        EXPECT_EQ(LevelText(game), "Tutorial");
        EXPECT_EQ(MovesText(game), "5");
        ASSERT_EQ(game.Board().Column(), 9);
        ASSERT_EQ(game.Board().Row(), 3);
        EXPECT_EQ(heard, std::vector<std::string>{"load"});

        // Step 0 asks for the middle group; a throw at the left one is refused and costs nothing.
        game.Throw(0);
        EXPECT_EQ(refusals, 1) << "the release reached the gate";
        EXPECT_TRUE(game.Input().IsInputActive()) << "the refused drag hands input straight back";
        EXPECT_EQ(game.Model().Tutorial(), 0);
        EXPECT_EQ(movesSpent, 0);
        EXPECT_EQ(MovesText(game), "5");
        EXPECT_TRUE(game.Board().Board()->IsLive(0));

        // Then one slot of each step's group, each throw waited out until input comes back.
        struct Step {
            int uid;
            int tutorialAfter;
            const char* movesAfter;
        };
        const Step steps[] = {{4, 1, "4"}, {0, 2, "3"}};
        for (const auto& s : steps) {
            SCOPED_TRACE("throw at " + std::to_string(s.uid));
            ASSERT_TRUE(game.Board().Board()->IsLive(s.uid));
            game.Throw(s.uid);
            EXPECT_FALSE(game.Input().IsInputActive()) << "no second throw while one is in flight";
            EXPECT_GE(game.StepUntil([&] { return game.Input().IsInputActive(); }, 200), 0) << "input never came back";
            EXPECT_EQ(game.Model().Tutorial(), s.tutorialAfter);
            EXPECT_EQ(MovesText(game), s.movesAfter);
            EXPECT_TRUE(game.Board().Board()->AnyLive()) << "cleared before the third throw";
            EXPECT_EQ(game.SuccessShown(), nullptr);
        }

        // The third step's group clears the board; the win plays out and the success popup opens.
        game.Throw(6);
        ASSERT_GE(game.StepUntil([&] { return game.SuccessShown() != nullptr; }, 400), 0) << "no success screen";
        EXPECT_FALSE(game.Board().Board()->AnyLive());
        EXPECT_FALSE(game.Input().IsInputActive()) << "the won board takes no throw";
        EXPECT_EQ(game.Model().Tutorial(), 3);
        EXPECT_EQ(movesSpent, 3);
        EXPECT_EQ(game.Model().Level(), 1) << "the popup moves the stored level on";
        EXPECT_GT(stars, 0) << "the blasts cross star bands";
        EXPECT_EQ(game.Model().TotalMoney(), 2 + stars) << "a coin per star and one per move left";
        EXPECT_EQ(game.SuccessShown()->references().TotalDiamondText->text(), "2");

        // Next, pressed with the finger, builds level 1 under a fresh game-play screen.
        game.Step(50);  // the popup's entrance
        auto* next = game.SuccessShown()->references().NextLevelButton->gameObject().GetComponent<kv::engine::ui::RectTransform>();
        ASSERT_NE(next, nullptr);
        game.Tap(*next);
        game.Step();
        EXPECT_EQ(game.SuccessShown(), nullptr);
        ASSERT_NE(game.PlayView(), nullptr);
        EXPECT_EQ(LevelText(game), "Lvl 1");
        EXPECT_EQ(game.Board().Column(), 9);
        EXPECT_GE(game.Board().Row(), 20);
        EXPECT_EQ(game.Model().Tutorial(), 1);
        EXPECT_TRUE(game.Input().IsInputActive());
        EXPECT_EQ(heard, (std::vector<std::string>{"load", "throw 4", "not complete", "throw 0", "not complete", "throw 6",
                                                   "complete", "success", "load"}));
    }

    // The game is gone; a new store on the same file reads what it kept.
    kv::engine::prefs::SqlitePlayerPrefs reopened(prefsFile);
    ASSERT_TRUE(reopened.IsPersistent()) << reopened.failure();
    EXPECT_EQ(reopened.GetInt("Level", -1), 1);
    EXPECT_EQ(reopened.GetInt("TotalMoney", -1), 2 + stars);
    EXPECT_EQ(reopened.GetInt("Tutorial", -1), 1);
}

}  // namespace

// A store whose Level is below 0 (another tool wrote it) plays the tutorial, and the widgets that read
// "Level" from the store see the tutorial too: the hand of the next step shows once step 0 is passed.
TEST(PlayTheTutorial, AStoredLevelBelowZeroPlaysTheTutorialWithItsHands) {
    kv::testing::TempDir dir;
    const std::filesystem::path prefsFile = dir / "prefs.sqlite3";
    kv::engine::prefs::SqlitePlayerPrefs(prefsFile).SetInt("Level", -1);
    GameWorld game(prefsFile);
    game.Step();
    ASSERT_NE(game.PlayView(), nullptr);
    EXPECT_EQ(LevelText(game), "Tutorial");
    EXPECT_EQ(game.prefs->GetInt("Level", -99), 0);
    game.Throw(13);
    game.Step(100);
    EXPECT_EQ(game.Model().Tutorial(), 1);
    const auto& hands = game.refs.tutorialHandGesture->handGestureList();
    ASSERT_FALSE(hands.empty());
    EXPECT_TRUE(hands[0]->activeSelf()) << "step 1's hand";
}
