/*
 * Wins a nine-slot level without a single throw: the test publishes the move and completion events
 * itself, lets the win play out, then clicks the success screen's button and checks the level
 * built from the second file.
 */
#include <gtest/gtest.h>

#include "game/Scripts/Events/LevelCompleteCheckEvent.h"
#include "support/TempDir.h"
#include "support/game/ScreenWorld.h"


namespace events = kv::quill::gametemplate::events;

// A small level won headless, as the resolution reports it, and the next level reached through the success
// screen's button.
TEST(WinALevel, TheSuccessScreensNextButtonLeadsToTheNextLevel) {
    kv::testing::TempDir dir;
    // Column times Row gives the slot counts checked below: 9 x 1 = 9 here, and 9 x 2 = 18 for the
    // next level.
    dir.Write("LevelDatas/LevelData_0002.json", R"({"BallCount":3,"Column":9,"Row":1,"BallDataList":[1,1,1,1,1,1,1,1,1]})");
    dir.Write("LevelDatas/LevelData_0003.json", R"({"BallCount":6,"Column":9,"Row":2,"BallDataList":[2,2,2,2,2,2,2,2,2,1,1,1,1,1,1,1,1,1]})");
    kv::testing::ScreenWorld w(dir.path().string());
    w.Model().SetLevel(2);
    w.Load();
    w.Step();
    ASSERT_NE(w.PlayView(), nullptr);
    EXPECT_EQ(w.board.Slots().size(), 9u);

    // One of the three moves is spent, which leaves the two that are paid as coins; no star event
    // is published, so stars add nothing to the total.
    w.Publish(events::DecreaseMoveCountEvent{});
    w.Publish(events::LevelCompleteCheckEvent(true));
    w.Step(400);
    ASSERT_NE(w.SuccessShown(), nullptr);
    EXPECT_EQ(w.Model().TotalMoney(), 2) << "two moves left, two coins";

    w.SuccessShown()->references().NextLevelButton->Click();
    w.Step();
    EXPECT_EQ(w.Model().Level(), 3);
    EXPECT_EQ(w.SuccessShown(), nullptr);
    EXPECT_EQ(w.board.Slots().size(), 18u);
    EXPECT_EQ(w.PlayView()->references().LevelText->text(), "Lvl 3");
    EXPECT_EQ(w.PlayView()->references().MoveCountText->text(), "6");
    EXPECT_TRUE(w.PlayView()->references().SettingsButton->interactable()) << "a fresh view";
}
