/*
 * Checks how the next ball's colour is chosen from the pieces on the board. A roll picks one of
 * four strategies, an attempt that finds no colour is repeated with the next seed, and some levels
 * open with fixed colours instead. Most tests feed scripted numbers through ScriptedRandom and
 * read back the seeds and ranges asked for. The last one plays a whole level on the engine's
 * generator to show that the result depends on the board and the throws alone.
 */
#include "game/Scripts/Level/BallFeeder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/Scripts/Level/EngineRandomSource.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "tests/game/Level/ScriptedRandom.h"

using namespace kv::quill::gametemplate::level;
using kv::quill::gametemplate::level::fakes::ScriptedRandom;

namespace {
using Ids = std::vector<int>;

BoardModel Make(int column, int row, const Ids& ids) { return BoardModel::Create(column, row, ids).value(); }

// Colour 1 is the most common, 4 the least, 3 the third most; they first appear in the order 1, 2, 3, 4.
BoardModel FourColours() {
    // Colour 1 lies here four times, 2 three times, 3 twice and 4 once. With index 1 for the
    // random strategy, the four strategies give 1, 2, 3 and 4, so each answer names the strategy
    // that ran.
    return Make(5, 2, {
        1, 2, 3, 4, 1,
        1, 2, 3, 2, 1,
    });
}

// An id of -1 makes a slot with no live piece.
BoardModel Empty() { return Make(3, 2, Ids(6, -1)); }

bool OnBoard(const BoardModel& board, int color) {
    for (int uid = 0; uid < board.Count(); ++uid)
        if (board.IsLive(uid) && board.PieceColor(uid) == color) return true;
    return false;
}
}  // namespace

TEST(BallFeederTest, RollPicksTheStrategyAtItsBoundaries) {
    struct Case { int roll; int index; int color; };
    // The random-colour strategy draws an index into [1, 2, 3, 4]; 1 picks colour 2.
    const Case cases[] = {{0, 1, 1},  {25, 1, 1}, {26, 1, 2}, {50, 1, 2},
                          {51, 1, 3}, {75, 1, 3}, {76, 1, 4}, {100, 1, 4}};
    const BoardModel board = FourColours();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll);
        // Only the random-colour strategy reads the second number.
        ScriptedRandom random({c.roll, c.index});
        BallFeeder feeder(random);
        EXPECT_EQ(feeder.FeedBall(board, 3, 7), c.color);
        EXPECT_EQ(random.seeds, (std::vector<int>{1}));
        // The upper bound is exclusive, so the roll runs from 0 to 100.
        EXPECT_EQ(random.ranges.front(), std::make_pair(0, 101));
    }
}

TEST(BallFeederTest, RandomColourDrawsFromThePresentColoursInOrderOfFirstAppearance) {
    // Roll 40 selects the random-colour strategy, and index 3 then picks the fourth colour
    // present.
    ScriptedRandom random({40, 3});
    BallFeeder feeder(random);
    EXPECT_EQ(feeder.FeedBall(FourColours(), 2, 0), 4);
    EXPECT_EQ(random.ranges.back(), std::make_pair(0, 4));
    EXPECT_EQ(feeder.ColorIdList(), (Ids{1, 2, 3, 4}));
}

TEST(BallFeederTest, TiesGoToTheColourSeenFirst) {
    ScriptedRandom random;
    BallFeeder feeder(random);
    // Both colours lie here twice, and 2 comes first. On the next board 3 and 2 lie once each, and
    // 3 comes first.
    EXPECT_EQ(feeder.FindMostItemColorId(Make(4, 1, {2, 1, 1, 2})), 2);
    EXPECT_EQ(feeder.FindLeastItemColorId(Make(4, 1, {3, 1, 2, 1})), 3);
    EXPECT_EQ(feeder.FindMostItemColorId(Empty()), -1);
    EXPECT_EQ(feeder.FindLeastItemColorId(Empty()), -1);
    EXPECT_EQ(feeder.FindDifferentItemColorId(Empty()), -1);
    EXPECT_EQ(feeder.FeedBallForMarr(Empty()), -1);
}

TEST(BallFeederTest, ThirdMostLooksOnlyAtTheElevenRowsFromTheLowestLiveRow) {
    // One column, 20 rows: rows 0-1 empty; rows 2-12 hold 1 x5, 2 x4, 3 x2, 4 x1; rows 13-19 are all 4,
    // which would make 4 the most common if they counted.
    Ids ids{-1, -1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4, 4, 4};
    ASSERT_EQ(ids.size(), 20u);
    ScriptedRandom random;
    BallFeeder feeder(random);
    // Rows 2 to 12 hold 1 five times, 2 four times and 3 twice, so 3 is third. Over all twenty
    // rows the seven 4s would lead and the answer would be 2.
    EXPECT_EQ(feeder.FeedBallForMarr(Make(1, 20, ids)), 3);
    EXPECT_EQ(feeder.FeedBallForMarr(Make(2, 2, {1, 2, 2, 1})), -1) << "two colours: no third";
}

TEST(BallFeederTest, LevelZeroAlwaysFeedsColourZero) {
    // With an empty script every draw gives 60, the third-most strategy, which would return 3 on
    // this board. A fed 0 therefore cannot come from the roll.
    ScriptedRandom random({}, 60);
    BallFeeder feeder(random);
    const BoardModel board = FourColours();
    EXPECT_EQ(feeder.StartFeedBall(board, 0), 0);
    EXPECT_EQ(feeder.StartFeedBall(board, 0), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(feeder.FeedBall(board, 0, 1), 0);
    EXPECT_EQ(feeder.SeedCounter(), 7) << "every feed still rolls once";
}

TEST(BallFeederTest, LevelOneFollowsItsScriptWhileTheTutorialRuns) {
    ScriptedRandom random;
    BallFeeder feeder(random);
    const BoardModel board = FourColours();
    EXPECT_EQ(feeder.StartFeedBall(board, 1), 6);
    EXPECT_EQ(feeder.StartFeedBall(board, 1), 2);
    Ids fed;
    // The step runs 1 to 5 and starts over, staying inside the tutorial. Colour 6 is fed although
    // the board holds only 1 to 4, so the script does not look at the board.
    for (int i = 0; i < 8; ++i) fed.push_back(feeder.FeedBall(board, 1, 1 + i % 5));
    EXPECT_EQ(fed, (Ids{3, 6, 2, 6, 2, 3, 6, 2}));

    // A new board starts the script again.
    feeder.Reset();
    EXPECT_EQ(feeder.StartFeedBall(board, 1), 6);
    EXPECT_EQ(feeder.SeedCounter(), 1);
}

TEST(BallFeederTest, LevelFiveOpensWithItsPairThenRolls) {
    // The opening pair uses up a roll per ball although its colours are fixed, so the 90 is left
    // for the first free feed.
    ScriptedRandom random({5, 5, 90});
    BallFeeder feeder(random);
    const BoardModel board = FourColours();
    EXPECT_EQ(feeder.StartFeedBall(board, 5), 2);
    EXPECT_EQ(feeder.StartFeedBall(board, 5), 0);
    EXPECT_EQ(feeder.FeedBall(board, 5, 6), 4) << "roll 90: least common";
}

TEST(BallFeederTest, FeedsThatCouldNotEndDoEnd) {
    const BoardModel board = FourColours();
    {
        SCOPED_TRACE("level 1 past its tutorial plays on the roll");
        // Steps on both sides of the tutorial's range 1 to 5. Roll 0 then gives the most common
        // colour, 1.
        for (int step : {0, 6, 7}) {
            ScriptedRandom random({0});
            BallFeeder feeder(random);
            EXPECT_EQ(feeder.FeedBall(board, 1, step), 1);
        }
    }
    {
        SCOPED_TRACE("no live slot: colour 0");
        ScriptedRandom random({}, 60);
        BallFeeder feeder(random);
        EXPECT_EQ(feeder.StartFeedBall(Empty(), 3), 0);
        EXPECT_EQ(feeder.StartFeedBall(Empty(), 5), 0);
        EXPECT_EQ(feeder.FeedBall(Empty(), 3, 7), 0);
        EXPECT_EQ(feeder.FeedBall(Empty(), 1, 6), 0);
        // Step 2 lies inside the tutorial, but an empty board comes before the script and gives 0.
        EXPECT_EQ(feeder.FeedBall(Empty(), 1, 2), 0);
        EXPECT_EQ(feeder.SeedCounter(), 5) << "each still rolls once";
    }
    {
        SCOPED_TRACE("a roll that never finds a colour settles for the most common after 100 attempts");
        ScriptedRandom random({}, 60);  // always the third-most strategy
        BallFeeder feeder(random);
        // With two colours there is no third, so each attempt fails. The hundred attempts use the
        // seeds 1 to 100, and then 8, which lies there twice, is taken.
        EXPECT_EQ(feeder.FeedBall(Make(3, 1, {7, 8, 8}), 4, 7), 8);
        EXPECT_EQ(feeder.SeedCounter(), BallFeeder::kMaxAttempts);
        EXPECT_EQ(random.seeds.back(), 100);
    }
}

TEST(BallFeederTest, AFailedAttemptRetriesWithTheNextSeed) {
    ScriptedRandom random({60, 10});  // third-most finds nothing among two colours; then most common
    BallFeeder feeder(random);
    EXPECT_EQ(feeder.FeedBall(Make(3, 1, {7, 8, 8}), 4, 7), 8);
    EXPECT_EQ(random.seeds, (std::vector<int>{1, 2}));
}

TEST(BallFeederTest, HeldBallWhoseColourLeftTheBoardIsRecoloured) {
    ScriptedRandom random({1});
    BallFeeder feeder(random);
    const BoardModel board = Make(2, 1, {3, 5});
    // Colour 3 is still on the board, so the ball stays as it is and no seed is used up.
    EXPECT_EQ(feeder.RecolourHeldBall(board, 3), std::nullopt);
    EXPECT_EQ(feeder.SeedCounter(), 0);
    // The drawn 1 is an index into the present colours [3, 5]. Taken as a strategy roll it would
    // have given the most common colour, here 3 by the tie rule.
    EXPECT_EQ(feeder.RecolourHeldBall(board, 4), 5);
    EXPECT_EQ(feeder.SeedCounter(), 1);
    EXPECT_EQ(random.seeds, (std::vector<int>{1}));

    // Nothing left to take a colour from: the ball keeps its own.
    EXPECT_EQ(feeder.RecolourHeldBall(Empty(), 4), std::nullopt);

    EXPECT_FALSE(BallFeeder::ChecksHeldBalls(0));
    EXPECT_FALSE(BallFeeder::ChecksHeldBalls(1));
    EXPECT_TRUE(BallFeeder::ChecksHeldBalls(5));
}

namespace {
// A headless play of one level: the opening pair, then throw the current ball at the lowest live slot,
// feed, and recolour the held balls, until the board is clear or the moves run out.
Ids PlayLevel(kv::engine::Random& engineRandom, bool disturb) {
    EngineRandomSource random(engineRandom);
    BallFeeder feeder(random);
    Ids ids;
    // The layout has its own generator with a fixed seed, so both plays get the same board and
    // engineRandom is not advanced by building it.
    kv::engine::Random layout(99u);
    for (int i = 0; i < 9 * 8; ++i) ids.push_back(layout.Range(0, 4));
    BoardModel board = BoardModel::Create(9, 8, ids).value();

    Ids colours;
    int current = feeder.StartFeedBall(board, 7);
    int backup = feeder.StartFeedBall(board, 7);
    colours.insert(colours.end(), {current, backup});
    // AnyLive has to be checked before each move: the search for the lowest live slot below has no
    // bound of its own.
    for (int move = 0; move < 30 && board.AnyLive(); ++move) {
        int landed = 0;
        while (!board.IsLive(landed)) ++landed;
        const ThrowResolution r = ThrowResolver::ResolveAndApply(board, landed, current);
        current = backup;
        // Other parts of the game draw from the same generator between feeds.
        if (disturb) engineRandom.Range(0, 1000);
        // Leaves before the feed, because an empty board would give colour 0 and fail the check
        // that a fed colour is still present.
        if (!r.IsAnyLiveLeft) break;
        backup = feeder.FeedBall(board, 7, 7);
        EXPECT_TRUE(OnBoard(board, backup)) << "a fed colour is one still on the board";
        // Comes after the throw has been applied, since that throw may have removed the last piece
        // of a held ball's colour.
        if (auto c = feeder.RecolourHeldBall(board, current)) current = *c;
        if (auto c = feeder.RecolourHeldBall(board, backup)) backup = *c;
        colours.insert(colours.end(), {backup, current});
    }
    return colours;
}
}  // namespace

TEST(BallFeederTest, SameBoardAndThrowsGiveTheSameBalls) {
    // Different starting seeds, and extra draws in the second play. The balls still match because
    // the feeder seeds the generator from its own counter before it draws.
    kv::engine::Random first(1u), second(777u);
    const Ids a = PlayLevel(first, false);
    const Ids b = PlayLevel(second, true);
    EXPECT_EQ(a, b);
    // The list starts with the opening pair and grows by two per feed, so this asks for at least
    // five feeds.
    EXPECT_GT(a.size(), 10u);
    // More than one colour comes out, so the roll is actually deciding something.
    EXPECT_NE(std::adjacent_find(a.begin(), a.end(), std::not_equal_to<>()), a.end());
}
