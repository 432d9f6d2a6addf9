/*
 * Checks HeadlessPlayer, the model LevelSolver searches, against the game's own rules and against
 * fixed expectations. One test solves a board and replays the winning line through BoardModel,
 * ThrowResolver and BallFeeder, comparing both sides throw by throw. The others build a player for
 * a chosen level and tutorial step, take its start state, and ask what it allows, refuses or
 * solves. Boards come from seeded records, so a failure can be repeated.
 */
#include "tools/levels/HeadlessPlayer.h"

#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "game/Scripts/Managers/TutorialTables.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelSolver.h"

using namespace kv::quill::tools::levels;
using kv::quill::game::WrapperLevelData;
using kv::quill::gametemplate::level::BallFeeder;
using kv::quill::gametemplate::level::BoardModel;
using kv::quill::gametemplate::level::EngineRandomSource;
using kv::quill::gametemplate::level::ThrowResolution;
using kv::quill::gametemplate::level::ThrowResolver;

namespace {
// Fills the board row by row, so slot uid is row * column count + column. The generator is local
// and seeded by the argument, so equal arguments give an equal record.
WrapperLevelData RandomRecord(int column, int row, int colours, std::uint32_t seed) {
    kv::engine::Random rng(seed);
    WrapperLevelData d;
    d.BallCount = 30;
    d.Column = column;
    d.Row = row;
    d.BallDataList.emplace();
    for (int i = 0; i < column * row; ++i) d.BallDataList->push_back(rng.Range(0, colours));
    return d;
}

// Lists colours by uid with -1 for a slot that is no longer live, the form in which
// PlayState::Colors is compared after each throw.
std::vector<int> ColorsOf(const BoardModel& board) {
    std::vector<int> out;
    for (int uid = 0; uid < board.Count(); ++uid) out.push_back(board.IsLive(uid) ? board.PieceColor(uid) : -1);
    return out;
}
}  // namespace

// The player rebuilds the board from slot colours at every step; the game keeps one board all level long.
// Replaying a won line on one kept board must resolve every throw and feed every ball alike.
TEST(HeadlessPlayerTest, ARebuiltBoardPlaysLikeTheBoardKeptAllLevel) {
    WrapperLevelData record = RandomRecord(9, 30, 5, 7);
    record.BallCount = 120;
    HeadlessPlayer player(record, 7, 7);
    const auto line = LevelSolver().Solve(player);
    ASSERT_TRUE(line.has_value());

    auto kept = BoardModel::Create(record.Column, record.Row, *record.BallDataList).value();
    kv::engine::Random rng;
    EngineRandomSource source(rng);
    BallFeeder feeder(source);
    // The current ball is fed before the backup; the loop's first two checks compare the pair with
    // the player's start state.
    int current = feeder.StartFeedBall(kept, 7);
    int backup = feeder.StartFeedBall(kept, 7);
    PlayState s = player.Start();
    int blasts = 0;
    for (std::size_t i = 0; i < line->size(); ++i) {
        const auto& t = (*line)[i];
        ASSERT_EQ(current, s.Current) << "throw " << i;
        ASSERT_EQ(backup, s.Backup) << "throw " << i;
        // The swap has to come before ResolveAndApply, which throws `current`. The player gets the
        // same flag in `t` and makes its own swap inside Play.
        if (t.Swap) std::swap(current, backup);
        ThrowResolution played;
        s = player.Play(s, t, &played);
        const ThrowResolution r = ThrowResolver::ResolveAndApply(kept, t.Uid, current);
        ASSERT_EQ(r.IsBlast, played.IsBlast) << "throw " << i;
        ASSERT_EQ(r.Group, played.Group) << "throw " << i;
        ASSERT_EQ(r.FallObject, played.FallObject) << "throw " << i;
        ASSERT_EQ(r.MaxUid, played.MaxUid) << "throw " << i;
        ASSERT_EQ(ColorsOf(kept), s.Colors) << "throw " << i;
        blasts += r.IsBlast ? 1 : 0;
        // The backup moves up first, then a new backup is fed from the board as the throw left it,
        // and only then may the held ball be recoloured. A cleared board feeds nothing.
        current = backup;
        if (kept.AnyLive()) {
            backup = feeder.FeedBall(kept, 7, 7);
            if (auto recoloured = feeder.RecolourHeldBall(kept, current)) current = *recoloured;
        }
    }
    EXPECT_TRUE(s.IsWon());
    // Keeps the comparison meaningful: a line won with fewer than three blasts would barely
    // exercise that branch.
    EXPECT_GE(blasts, 3);
}

TEST(HeadlessPlayerTest, SwapReachAndRangeFollowTheWidgets) {
    const WrapperLevelData record = RandomRecord(9, 20, 4, 3);
    struct Case { int level, step, movesLeft; bool swap, range; };
    // Rows are paired to isolate one input. At level 3, step 6, going from 5 moves to 1 takes the
    // swap away; at level 5, going from step 6 to 7 trades the range booster for the swap.
    const Case cases[] = {
        {0, 3, 5, false, false}, {1, 6, 5, false, false}, {3, 6, 5, true, false}, {3, 6, 1, false, false},
        {5, 6, 5, false, true},  {5, 7, 5, true, false},  {9, 6, 5, true, true},  {9, 7, 2, true, false},
    };
    for (const Case& c : cases) {
        HeadlessPlayer player(record, c.level, c.step);
        PlayState s = player.Start();
        s.MovesLeft = c.movesLeft;
        EXPECT_EQ(player.CanSwap(s), c.swap) << "level " << c.level << " step " << c.step;
        EXPECT_EQ(player.RangeAllowed(s), c.range) << "level " << c.level << " step " << c.step;
    }
    HeadlessPlayer player(record, 3, 6);
    PlayState s = player.Start();
    // With 9 columns and 4 rows scrolled off, uid 35 (end of row 3) is out of reach, 90 (start of
    // row 10) is within it and 99 (row 11) is not. With the range flag, reach extends to 143, the
    // end of row 15, but not to 144.
    s.ScrolledRows = 4;
    EXPECT_FALSE(player.Reaches(s, 3 * 9 + 8, false));
    EXPECT_TRUE(player.Reaches(s, 10 * 9, false));
    EXPECT_FALSE(player.Reaches(s, 11 * 9, false));
    EXPECT_TRUE(player.Reaches(s, 15 * 9 + 8, true));
    EXPECT_FALSE(player.Reaches(s, 16 * 9, true));
}

TEST(HeadlessPlayerTest, OffersOnlyWhatTheGameAllowsAndRefusesTheRest) {
    const kv::quill::gametemplate::managers::TutorialTables tables;
    HeadlessPlayer tutorial(LevelGenerator::Tutorial(), 0, 0);
    const PlayState start = tutorial.Start();
    const auto throws = tutorial.Throws(start);
    ASSERT_EQ(throws.size(), 1u);  // one group, no swap on level 0
    EXPECT_EQ(throws[0], (HeadlessPlayer::Throw{tables.TutorialStep0().front(), false, false}));
    // The step-1 block is refused while step 0 waits.
    EXPECT_THROW(tutorial.Play(start, {0, false, false}), std::invalid_argument);
    EXPECT_THROW(tutorial.Play(start, {4, true, false}), std::invalid_argument);

    HeadlessPlayer ordinary(RandomRecord(9, 20, 4, 5), 8, 7);
    const PlayState s = ordinary.Start();
    EXPECT_THROW(ordinary.Play(s, {7 * 9, false, false}), std::invalid_argument);  // beyond the low area
    EXPECT_THROW(ordinary.Play(s, {7 * 9, false, true}), std::invalid_argument);   // no range booster here
    // Nothing is scrolled at the start, so 63 is the first slot of row 7 and every offered throw
    // must stay in rows 0 to 6.
    for (const auto& t : ordinary.Throws(s)) EXPECT_LT(t.Uid, 7 * 9);
}

// The stored tutorial step is whatever the store holds, up to the ends of int; past the tutorial every
// step plays alike, and the search over such a step must not overflow on its way.
TEST(HeadlessPlayerTest, AStepNearTheEndOfIntIsSolvedLikeAnyStepPastTheTutorial) {
    const WrapperLevelData record = RandomRecord(9, 12, 4, 11);
    HeadlessPlayer usual(record, 7, 7);
    const auto expected = LevelSolver().Solve(usual);
    ASSERT_TRUE(expected.has_value());
    // The largest int has no successor, so even adding one to such a step would be signed
    // overflow, which is undefined behaviour.
    for (const int step : {std::numeric_limits<int>::max() - 999, std::numeric_limits<int>::max()}) {
        HeadlessPlayer player(record, 7, step);
        const auto line = LevelSolver().Solve(player);
        ASSERT_TRUE(line.has_value()) << step;
        // Equal lengths are asserted first because the loop indexes both lines together. Only the
        // target slots are compared, not the swap or range flags.
        ASSERT_EQ(line->size(), expected->size()) << step;
        for (std::size_t i = 0; i < line->size(); ++i) EXPECT_EQ((*line)[i].Uid, (*expected)[i].Uid) << step << " throw " << i;
    }
}
