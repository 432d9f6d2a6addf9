/*
 * Checks what a new move count does to the rest of the cannon: the swap button's state and
 * animation, the visibility of the balls and the number on screen. UpdateMoveCount sets the count
 * and refreshes all of these, using the saved level and tutorial step, while SetMoveCount changes
 * the number alone.
 */
#include "game/Scripts/Objects/MoveCountObject.h"

#include <gtest/gtest.h>

#include "tests/game/Scripts/Objects/CannonWorld.h"

using kv::testing::CannonWorld;

TEST(MoveCountObject, TheSwapButtonFollowsTheTutorialLevelsAndTheMovesLeft) {
    struct Case {
        int level;
        int tutorial;
        int moves;
        bool interactable;
        const char* trigger;
    };
    // Level 5 stops the button at tutorial step 6 and frees it at step 7. Level 2 with one move
    // still plays the animation but cannot be pressed, so the trigger and the interactable flag
    // are separate decisions.
    const Case cases[] = {
        {0, 0, 5, false, "Stop"}, {1, 1, 5, false, "Stop"}, {5, 6, 5, false, "Stop"},
        {5, 7, 5, true, "Play"},  {2, 0, 1, false, "Play"}, {3, 0, 2, true, "Play"},
    };
    for (const Case& c : cases) {
        CannonWorld w;
        // Both values must be saved before UpdateMoveCount, which works out the button's state
        // from them.
        w.prefs->SetInt("Level", c.level);
        w.prefs->SetInt("Tutorial", c.tutorial);
        w.moves->UpdateMoveCount(c.moves);
        const auto& log = w.swapButton->buttonAnim()->triggerLog();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), c.trigger) << "level " << c.level << " step " << c.tutorial << " moves " << c.moves;
        EXPECT_EQ(w.swapButton->changeBallBtn()->interactable(), c.interactable)
            << "level " << c.level << " step " << c.tutorial << " moves " << c.moves;
        EXPECT_EQ(w.moves->references().MoveCountText->text(), std::to_string(c.moves));
    }
}

TEST(MoveCountObject, OnlyMoreThanOneMoveShowsTheBallsAgain) {
    CannonWorld w;
    w.prefs->SetInt("Level", 2);
    w.NewBoard();
    w.ball().CloseCurrentBall();
    w.ball().CloseBackupBall();
    w.moves->UpdateMoveCount(1);
    EXPECT_FALSE(w.ball().currentBallObject()->activeSelf());
    EXPECT_FALSE(w.ball().backupBallObject()->activeSelf());
    w.moves->UpdateMoveCount(2);
    EXPECT_TRUE(w.ball().currentBallObject()->activeSelf());
    EXPECT_TRUE(w.ball().backupBallObject()->activeSelf());

    w.moves->SetMoveCount(-1);  // a level-end shot: counted, not shown until told
    // SetMoveCount adds its argument, 2 - 1 = 1, where UpdateMoveCount replaces the count.
    EXPECT_EQ(w.moves->GetMoveCount(), 1);
    EXPECT_EQ(w.moves->references().MoveCountText->text(), "2");
}
