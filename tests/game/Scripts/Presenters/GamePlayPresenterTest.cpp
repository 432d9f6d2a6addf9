/*
 * Checks the rules of the game-play screen: the label and hammer lock by level, buying and
 * spending hammers, the limits of coins and diamonds, and how a level ends by a win, a failure,
 * bought moves or a retry. The fixture shows a level, and the tests then write to the stored
 * model, press buttons or publish events. They compare the model, the widgets and the fixture's
 * counts of sounds, events and input changes. A win is paid out over time, so the world is stepped
 * before its result is read.
 */
#include "game/Scripts/Presenters/GamePlayPresenter.h"

#include <gtest/gtest.h>

#include <limits>

#include "ScreenFixture.h"
#include "game/Scripts/Controllers/SoundType.h"

using kv::quill::gametemplate::level::SoundType;
using kv::testing::ScreenFixture;

namespace {
constexpr int kButton = static_cast<int>(SoundType::button);
constexpr int kFail = static_cast<int>(SoundType::fail);

using GamePlayTable = ScreenFixture;
using LevelOutcome = ScreenFixture;
}  // namespace

TEST_F(GamePlayTable, LevelLabelAndHammerLockFollowTheStoredLevel) {
    struct Case {
        int level;
        const char* label;
        bool lockShown;
        bool hammerShown;
    };
    // Levels 4 and 5 stand on either side of the unlock, where the lock and the hammer button
    // change places; level 0 has a label of its own.
    for (const Case c : {Case{0, "Tutorial", true, false}, Case{1, "Lvl 1", true, false}, Case{4, "Lvl 4", true, false},
                         Case{5, "Lvl 5", false, true}}) {
        Show(c.level);
        EXPECT_EQ(Refs().LevelText->text(), c.label) << c.level;
        EXPECT_EQ(Refs().LockedImageList[0]->activeSelf(), c.lockShown) << c.level;
        EXPECT_EQ(Refs().ShuffleBoosterButton->gameObject().activeSelf(), c.hammerShown) << c.level;
        EXPECT_EQ(Refs().LockedImageTextList[0]->text(), "Level 5") << c.level;
        EXPECT_EQ(Refs().MoveCountText->text(), "10") << c.level;
    }
}

TEST_F(GamePlayTable, HammerIsBoughtWithCoinsEqualToThePriceAndNotWithOneLess) {
    struct Case {
        int coinsBelowPrice;
        bool bought;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        // With no hammer in stock a press has to buy; with one in stock it would only choose it.
        w.Model().SetHammerBoosterCount(0);
        Show(6);  // level 5 is the hammer tutorial, which stocks two
        const int cost = Refs().ShuffleBoosterButton->BoosterPrice();
        // The price is read from the widget, so the two cases stay exactly at the price and one
        // coin under it if the price changes.
        w.Model().SetTotalMoney(cost - c.coinsBelowPrice);
        // Adding 0 leaves the sum as it is but brings the screen up to date with a total written
        // straight into the model.
        w.GamePlay().UpdateTotalMoney(0);
        const int clicksBefore = hammerClicks, buttonSounds = Plays(kButton);
        // Invoke runs the handler without asking whether the button is interactable, so a refusal
        // here comes from the handler itself.
        Refs().ShuffleButton->onClick().Invoke();
        if (c.bought) {
            EXPECT_EQ(w.Model().TotalMoney(), 0);
            // The stock was 0, so after buying it equals one pack.
            EXPECT_EQ(w.Model().HammerBoosterCount(), Refs().ShuffleBoosterButton->BuyExtraCounter());
            EXPECT_EQ(hammerClicks, clicksBefore + 1) << "range mode on at once";
            EXPECT_TRUE(Refs().BoosterExplainCloseButton->gameObject().activeSelf());
            EXPECT_EQ(Plays(kButton), buttonSounds + 1);
        } else {
            EXPECT_EQ(w.Model().TotalMoney(), cost - 1);
            EXPECT_EQ(w.Model().HammerBoosterCount(), 0);
            EXPECT_EQ(hammerClicks, clicksBefore);
            EXPECT_EQ(Plays(kButton), buttonSounds) << "not even a sound";
        }
    }
}

// A hammer chosen from stock is paid for by the throw it is used on: one from the stock, the analytics
// event, the booster modes closed and the close button hidden.
TEST_F(GamePlayTable, AHammerFromStockIsSpentByTheRangeThrow) {
    namespace events = kv::quill::gametemplate::events;
    int closeAlls = 0;
    Sub<events::CloseAllBoosterBooleanEvent>([&](const auto&) { ++closeAlls; });
    w.Model().SetTutorial(7);  // past the hammer tutorial
    w.Model().SetHammerBoosterCount(3);
    Show(6);
    const int money = w.Model().TotalMoney();
    Refs().ShuffleButton->onClick().Invoke();
    EXPECT_EQ(hammerClicks, 1);
    EXPECT_EQ(w.Model().HammerBoosterCount(), 3) << "not spent by choosing it";
    EXPECT_TRUE(Refs().BoosterExplainCloseButton->gameObject().activeSelf());
    // Both panels are switched on by hand, so finding them off later shows that the throw closed
    // them.
    Refs().BoosterExplainBG->SetActive(true);
    Refs().ShuffleBoosterExplainBG->SetActive(true);

    w.Publish(events::UseRangeBoosterEvent(true));
    EXPECT_EQ(w.Model().HammerBoosterCount(), 2);
    EXPECT_EQ(Refs().ShuffleBoosterButton->references().BoosterCountText->text(), "2");
    // The event name carries the level as five digits, so level 6 reads 00006.
    EXPECT_EQ(Events("Click:Boosters:Range:00006"), 1);
    EXPECT_EQ(closeAlls, 1);
    EXPECT_FALSE(Refs().BoosterExplainCloseButton->gameObject().activeSelf());
    EXPECT_FALSE(Refs().BoosterExplainBG->activeSelf());
    EXPECT_FALSE(Refs().ShuffleBoosterExplainBG->activeSelf());
    EXPECT_EQ(w.Model().TotalMoney(), money) << "nothing is bought";
}

TEST_F(GamePlayTable, CoinsNeverGoBelowZeroAndExtraMovesNeedFifty) {
    Show(3);
    w.Model().SetTotalMoney(30);
    // 30 less 100 would be -70; the total stops at 0.
    w.GamePlay().UpdateTotalMoney(-100);
    EXPECT_EQ(w.Model().TotalMoney(), 0);
    EXPECT_EQ(Refs().TotalMoneyText->text(), "0");
    // 49 and 50 are the two sides of the price of the extra moves.
    for (auto [coins, interactable] : {std::pair{49, false}, std::pair{50, true}}) {
        w.Model().SetTotalMoney(coins);
        w.GamePlay().UpdateTotalMoney(0);
        EXPECT_EQ(Refs().ExtraMoveCountButton->interactable(), interactable) << coins;
    }
    w.Publish(kv::quill::gametemplate::events::UpdateDiamondEvent(7));
    // The loop ended with 50 coins, and the 7 are added to those although the event is named after
    // diamonds.
    EXPECT_EQ(w.Model().TotalMoney(), 57) << "the amount goes to the coins";

    // Stored totals at the ends of int stay there instead of wrapping round.
    w.Model().SetTotalMoney(std::numeric_limits<int>::max());
    w.GamePlay().UpdateTotalMoney(1);
    EXPECT_EQ(w.Model().TotalMoney(), std::numeric_limits<int>::max());
    w.Model().SetTotalDiamond(std::numeric_limits<int>::max());
    w.GamePlay().UpdateTotalDiamond(5);
    EXPECT_EQ(w.Model().TotalDiamond(), std::numeric_limits<int>::max());
    // One less than the smallest int would wrap round to the largest, so the sum has to be held in
    // range before the floor of 0 is applied.
    w.Model().SetTotalMoney(std::numeric_limits<int>::min());
    w.GamePlay().UpdateTotalMoney(-1);
    EXPECT_EQ(w.Model().TotalMoney(), 0);
}

TEST_F(LevelOutcome, TheLastMoveEmptiesTheBoard) {
    Show(3, 1);
    Move();
    // The last move itself closes the input and reports the level end, before the result of the
    // board is known.
    EXPECT_EQ(closeInputs, 1);
    EXPECT_EQ(levelEnds, std::vector<bool>{true});
    Check(true);
    w.Step(200);
    ASSERT_NE(w.SuccessShown(), nullptr);
    EXPECT_EQ(w.SuccessShown()->references().TotalDiamondText->text(), "0");
    EXPECT_EQ(w.Model().TotalMoney(), 0) << "no level-end throws, no coins";
    EXPECT_EQ(w.Model().Level(), 4);
}

TEST_F(LevelOutcome, ThreeMovesLeftPayThreeCoinsAndASecondCheckIsIgnored) {
    Show(3, 5);
    // Five moves less two leave three, and each one left over pays one coin during the win.
    Move();
    Move();
    Check(true);
    Check(true);  // the second routine stops at once
    EXPECT_EQ(levelEnds, std::vector<bool>{true});
    w.Step(400);
    EXPECT_EQ(w.Model().TotalMoney(), 3);
    ASSERT_NE(w.SuccessShown(), nullptr);
    EXPECT_EQ(w.SuccessShown()->references().TotalDiamondText->text(), "3");
    EXPECT_EQ(w.Model().Level(), 4) << "raised once";
    EXPECT_FALSE(Refs().SettingsButton->interactable());
}

TEST_F(LevelOutcome, OutOfMovesShowsThePanelOnceAndFiftyCoinsBuyFiveMoves) {
    Show(5, 1);
    // Noted before the fail panel hides the button, so the end of the test can ask for the same
    // state back.
    const bool hammerShown = Refs().ShuffleButton->gameObject().activeSelf();
    Move();
    Check(false);
    // The second failed check must change nothing: below there is still one sound and one
    // analytics event.
    Check(false);
    EXPECT_TRUE(Refs().MoveCountFailPanel->activeSelf());
    EXPECT_EQ(Refs().ExtraMoveCountPriceText->text(), "50");
    EXPECT_EQ(Plays(kFail), 1);
    EXPECT_EQ(Events("Fail:MoveCount:"), 1);
    EXPECT_FALSE(Refs().ShuffleButton->gameObject().activeSelf());

    w.Model().SetTotalMoney(49);
    Refs().ExtraMoveCountButton->onClick().Invoke();  // the widget is off, the handler refuses too
    EXPECT_TRUE(Refs().MoveCountFailPanel->activeSelf());
    EXPECT_EQ(w.GamePlay().MoveCount(), 0);

    w.Model().SetTotalMoney(50);
    // Without this refresh the button would stay off from the earlier total, and the click below
    // would have nothing to press.
    w.GamePlay().UpdateTotalMoney(0);
    const int opens = openInputs;
    Refs().ExtraMoveCountButton->Click();
    EXPECT_EQ(w.Model().TotalMoney(), 0);
    EXPECT_EQ(w.GamePlay().MoveCount(), 5);
    EXPECT_FALSE(Refs().MoveCountFailPanel->activeSelf());
    EXPECT_EQ(openInputs, opens + 1);
    // Buying moves takes back the level end that the last move had reported, so play can go on.
    EXPECT_EQ(levelEnds.back(), false);
    EXPECT_TRUE(w.moves->references().WarningParticle->isPlaying());
    EXPECT_EQ(Refs().ShuffleButton->gameObject().activeSelf(), hammerShown) << "the hammer comes back as it was";
    EXPECT_FALSE(w.GamePlay().IsLevelEnd());
}

TEST_F(LevelOutcome, RetryKeepsTheLevelAndTheCoins) {
    Show(4, 1);
    // An amount that is neither 0 nor enough for extra moves, so any payment or reset by the retry
    // would show.
    w.Model().SetTotalMoney(20);
    Move();
    Check(false);
    const int loads = levelLoads;
    Refs().MoveCountRetryButton->Click();
    EXPECT_EQ(levelLoads, loads + 1);
    w.Step();
    EXPECT_EQ(w.Model().Level(), 4);
    EXPECT_EQ(w.Model().TotalMoney(), 20);
    EXPECT_FALSE(Refs().MoveCountFailPanel->activeSelf());
    // The moves are back at the one this level was shown with, not at what was left of them.
    EXPECT_EQ(w.GamePlay().MoveCount(), 1);
    EXPECT_FALSE(w.GamePlay().IsLevelEnd());
}

TEST_F(LevelOutcome, AWinSequenceEndsWhenTheLevelIsLeft) {
    Show(3, 4);
    Check(true);
    // No move was used, so four are still to be paid and the win is under way after five steps.
    // The 400 steps after the restart would let it finish if it had not been stopped.
    w.Step(5);
    w.Load();  // a restart during the win
    w.Step(400);
    EXPECT_EQ(w.SuccessShown(), nullptr);
    // A finished win would have raised this to 4.
    EXPECT_EQ(w.Model().Level(), 3);
}
