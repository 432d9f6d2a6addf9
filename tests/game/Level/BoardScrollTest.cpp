/*
 * Checks the calculations behind the board's scroll and the star count, none of which needs a
 * scene. PlatformMovement turns the row of the lowest live uid into a z offset and its two uid
 * arguments into a duration, HighlightAfterSlide picks a tutorial table, and StarBands maps a
 * value to stars.
 */
#include "game/Scripts/Level/BoardScroll.h"

#include <gtest/gtest.h>

#include "game/Scripts/Level/StarBands.h"

using namespace kv::quill::gametemplate::level;

TEST(BoardScrollTest, LowestLiveRowComesToTheFront) {
    std::vector<int> ids(9 * 10, -1);
    ids[37] = 1;  // row 4
    ids[60] = 1;
    const BoardModel board = BoardModel::Create(9, 10, ids).value();
    // Dropped from row 2 up to the anchor's lower neighbour in row 7: six rows.
    const auto plan = BoardScroll::PlatformMovement(board, 8 * 9 + 3, 2 * 9 + 5);
    ASSERT_TRUE(plan.has_value());
    // Uid 60 is live too, but the lowest uid decides. 37 / 9 is row 4, which at half a unit per
    // row gives 2.0; the lower seat of odd column 1 does not count.
    EXPECT_EQ(plan->LowestLiveUid, 37);
    EXPECT_FLOAT_EQ(plan->PosZ, 2.0f);
    EXPECT_FLOAT_EQ(plan->Duration, 1.5f);
}

TEST(BoardScrollTest, EmptyBoardDoesNotScroll) {
    const BoardModel board = BoardModel::Create(3, 2, std::vector<int>(6, -1)).value();
    EXPECT_FALSE(BoardScroll::PlatformMovement(board, 5, 0).has_value());
}

TEST(BoardScrollTest, SlideTakesAQuarterSecondPerRowIncludingTheTopOne) {
    struct Case { int column, minUid, maxUid; float seconds; };
    // Both end rows count: uids 18 to 63 in a board 9 wide are rows 2 to 7, so 6 * 0.25 s. Two
    // uids in one row still take 0.25 s.
    for (const Case& c : {Case{9, 18, 63, 1.5f}, Case{9, 0, 8, 0.25f}, Case{10, 25, 29, 0.25f}, Case{4, 0, 12, 1.0f}}) {
        EXPECT_FLOAT_EQ(BoardScroll::PlatformDelaySpeed(c.column, c.minUid, c.maxUid), c.seconds)
            << c.column << " " << c.minUid << " " << c.maxUid;
    }
}

TEST(BoardScrollTest, LevelOneHighlightsItsCurrentStepAgainAfterTheSlide) {
    const kv::quill::gametemplate::managers::TutorialTables tables;
    // Addresses are compared: the result points into tables and must not outlive it.
    EXPECT_EQ(BoardScroll::HighlightAfterSlide(tables, 1, 2), &tables.Tutorial1Step2());
    EXPECT_EQ(BoardScroll::HighlightAfterSlide(tables, 1, 3), &tables.Tutorial1Step3());
    EXPECT_EQ(BoardScroll::HighlightAfterSlide(tables, 1, 5), &tables.Tutorial1Step5());
    struct Case { int level, tutorial; };
    for (const Case& c : {Case{1, 1}, Case{1, 6}, Case{0, 2}, Case{2, 3}, Case{5, 4}}) {
        EXPECT_EQ(BoardScroll::HighlightAfterSlide(tables, c.level, c.tutorial), nullptr)
            << "level " << c.level << " step " << c.tutorial;
    }
}

TEST(StarBandsTest, StarsPerBand) {
    struct Case { int value, stars; };
    // The first band, 10 to 20, holds eleven values and the closed bands after it ten. From 81 the
    // count stays at 8.
    const Case cases[] = {{-3, 0}, {0, 0}, {9, 0},  {10, 1}, {20, 1}, {21, 2}, {30, 2}, {31, 3}, {40, 3},
                          {41, 4}, {50, 4}, {51, 5}, {60, 5}, {61, 6}, {70, 6}, {71, 7}, {80, 7}, {81, 8},
                          {500, 8}};
    for (const Case& c : cases) EXPECT_EQ(StarBands::Stars(c.value), c.stars) << "value " << c.value;
}
