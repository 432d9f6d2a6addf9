/*
 * Lays out small boards by hand and checks what a throw does to them: the merge into the ball's
 * colour, the blast when the merged group touches both walls, the anchor uid that decides which
 * islands hold, and the drops. Resolve computes the outcome without touching the board, Apply then
 * writes it, and ApplyRelease clears the blasted group's wall flags, in that order and on the same
 * board. ResolveAndApply does the work in one call where a test needs no look in between.
 */
#include "game/Scripts/Level/ThrowResolver.h"

#include <gtest/gtest.h>

#include "game/Scripts/Level/BoardScroll.h"

using namespace kv::quill::gametemplate::level;

namespace {
using Ids = std::vector<int>;

// The ids run row by row from the front, so a uid is row * column + place in the row; -1 leaves
// the slot empty.
BoardModel Make(int column, int row, const Ids& ids) { return BoardModel::Create(column, row, ids).value(); }

// For dropped pieces only: a blasted one is destroyed too but keeps its piece colour, so it would
// fail the last check.
void ExpectDropped(const BoardModel& board, const Ids& uids) {
    for (int uid : uids) {
        SCOPED_TRACE(testing::Message() << "dropped " << uid);
        EXPECT_TRUE(board.Slot(uid).IsDestroy);
        EXPECT_EQ(board.Slot(uid).ColorId, -1);
        EXPECT_EQ(board.PieceColor(uid), -1);
    }
}

// A live slot and its piece must agree on the colour, so a recolouring that reached just one of
// them fails here.
void ExpectLive(const BoardModel& board, const Ids& uids) {
    for (int uid : uids) {
        SCOPED_TRACE(testing::Message() << "live " << uid);
        EXPECT_FALSE(board.Slot(uid).IsDestroy);
        EXPECT_NE(board.Slot(uid).ColorId, -1);
        EXPECT_EQ(board.Slot(uid).ColorId, board.PieceColor(uid));
    }
}
}  // namespace

TEST(ThrowResolverTest, GroupReachingOneWallIsOnlyRecoloured) {
    // Rows from the front: the ball (colour 2) lands on slot 0; its group {0, 1} merges with 2 but colour
    // 3 keeps it off the right wall.
    BoardModel board = Make(4, 3, {
        1, 1, 2, 3,
        4, 4, 4, 4,
        4, 4, 4, 4,
    });
    const ThrowResolution r = ThrowResolver::Resolve(board, 0, 2);
    EXPECT_TRUE(r.IsLandedLive);
    // The group as it was before recolouring: slot 2 already has the ball's colour but is not yet
    // part of it.
    EXPECT_EQ(r.PreMergeGroup, (Ids{0, 1}));
    EXPECT_FALSE(r.IsBlast);
    EXPECT_TRUE(r.Group.empty());
    EXPECT_TRUE(r.FallObject.empty());
    // No blast, so no anchor was looked for.
    EXPECT_EQ(r.MaxUid, -1);
    EXPECT_FALSE(r.IsLevelComplete());
    EXPECT_EQ(board.Slot(0).ColorId, 1) << "Resolve leaves the board alone";

    ThrowResolver::Apply(board, r);
    for (int uid : {0, 1, 2}) {
        EXPECT_EQ(board.Slot(uid).ColorId, 2);
        EXPECT_EQ(board.PieceColor(uid), 2);
    }
    ExpectLive(board, {0, 1, 2, 3, 4, 11});
    EXPECT_EQ(board.Slot(3).ColorId, 3);
}

// The group is listed from the landed slot outwards, hence {1, 0}. Recolouring 5 to 5 changes
// nothing, and the 6 in slot 2 keeps the group off the right wall.
TEST(ThrowResolverTest, GroupAlreadyOfTheBallsColourStillWavesAndTestsTheWalls) {
    BoardModel board = Make(3, 2, {
        5, 5, 6,
        6, 6, 6,
    });
    const ThrowResolution r = ThrowResolver::ResolveAndApply(board, 1, 5);
    EXPECT_EQ(r.PreMergeGroup, (Ids{1, 0}));
    EXPECT_FALSE(r.IsBlast);
    EXPECT_EQ(board.Slot(0).ColorId, 5);
    EXPECT_EQ(board.Slot(2).ColorId, 6);
}

// 4 wide, 6 deep. The ball (colour 2) lands on slot 4: {4, 5} merges with {6, 7} across the whole row 1 and
// blasts. Row 0 below it drops; {10, 11} is cut off above and drops; {8, 12, 16, 17} holds the anchor 16 (the
// slot above 12, the first live slot beyond uid 7 + 4) and stays, as does everything above it.
const Ids kMergeBoard{
    5, 5, -1, -1,   // row 0
    1, 1, 2, 2,     // row 1
    3, -1, 4, 4,    // row 2
    3, -1, -1, -1,  // row 3
    3, 3, -1, -1,   // row 4
    3, 3, 3, 3,     // row 5
};

TEST(ThrowResolverTest, BlastMergesDropsTheCutOffIslandsAndKeepsTheAnchoredOne) {
    BoardModel board = Make(4, 6, kMergeBoard);
    const ThrowResolution r = ThrowResolver::Resolve(board, 4, 2);

    EXPECT_EQ(r.PreMergeGroup, (Ids{4, 5}));
    ASSERT_TRUE(r.IsBlast);
    EXPECT_EQ(r.Group, (Ids{4, 5, 6, 7}));
    // The flags run parallel to Group: its first member, 4, is at the left wall and its last, 7,
    // at the right.
    EXPECT_EQ(r.GroupIsLeft, (std::vector<char>{1, 0, 0, 0}));
    EXPECT_EQ(r.GroupIsRight, (std::vector<char>{0, 0, 0, 1}));
    // Highest blasted uid 7 plus a row of 4 gives 11; the first live slot after it is 12, and 12 +
    // 4 = 16.
    EXPECT_EQ(r.MaxUid, 16);
    // Islands come in order of their lowest starting slot. The one starting at 8 holds the anchor,
    // so it is not listed.
    ASSERT_EQ(r.Islands.size(), 2u);
    EXPECT_EQ(r.Islands[0].StartUid, 0);
    EXPECT_EQ(r.Islands[0].Members, (Ids{0, 1}));
    EXPECT_EQ(r.Islands[1].StartUid, 10);
    EXPECT_EQ(r.Islands[1].Members, (Ids{10, 11}));
    EXPECT_EQ(r.FallObject, (Ids{0, 1, 10, 11}));
    EXPECT_EQ(r.MinUid, 0);
    // 4 blasted pieces plus 4 dropped ones.
    EXPECT_EQ(r.StarValue, 8);
    EXPECT_FLOAT_EQ(r.PostBlastWait, 1.4f);
    EXPECT_TRUE(r.IsAnyLiveLeft);

    ThrowResolver::Apply(board, r);
    for (int uid : r.Group) {
        SCOPED_TRACE(uid);
        EXPECT_TRUE(board.Slot(uid).IsDestroy);
        EXPECT_EQ(board.Slot(uid).ColorId, -1);
        EXPECT_EQ(board.PieceColor(uid), 2) << "a blasted piece keeps the ball's colour for its lamp";
    }
    EXPECT_TRUE(board.Slot(4).IsLeft) << "wall flags last until the release";
    ExpectDropped(board, r.FallObject);
    EXPECT_FALSE(board.Slot(0).IsLeft);
    ExpectLive(board, {8, 12, 16, 17, 20, 21, 22, 23});

    // A separate step after Apply, because the flags of the blasted slots are still set until
    // then.
    ThrowResolver::ApplyRelease(board, r);
    EXPECT_FALSE(board.Slot(4).IsLeft);
    EXPECT_FALSE(board.Slot(7).IsRight);

    const auto scroll = BoardScroll::PlatformMovement(board, r.MaxUid, r.MinUid);
    ASSERT_TRUE(scroll.has_value());
    // Uid 8 is in row 8 / 4 = 2, and at half a unit per row the platform moves 1.0.
    EXPECT_EQ(scroll->LowestLiveUid, 8);
    EXPECT_FLOAT_EQ(scroll->PosZ, 1.0f);
    EXPECT_FLOAT_EQ(scroll->Duration, 1.0f);  // rows 0 to 3
}

TEST(ThrowResolverTest, EmptyAnchorDropsEveryIslandEvenOneTouchingTheAnchorRow) {
    Ids ids = kMergeBoard;
    // Slot 12 is still the first live one after 11, so the anchor stays 16, but now no piece is
    // there to hold an island.
    ids[16] = -1;
    BoardModel board = Make(4, 6, ids);
    const ThrowResolution r = ThrowResolver::ResolveAndApply(board, 4, 2);
    EXPECT_EQ(r.MaxUid, 16);
    // Ordered by island, not by uid: 17 was reached from 8 through 12, so it comes before 10.
    EXPECT_EQ(r.FallObject, (Ids{0, 1, 8, 12, 17, 10, 11}));
    ExpectDropped(board, r.FallObject);
    // The walk stays below 16 + 4 = 20, so the last row is neither a candidate nor reached.
    ExpectLive(board, {20, 21, 22, 23});
    EXPECT_EQ(r.StarValue, 11);
}

TEST(ThrowResolverTest, MaxUidBeyondTheBoardDropsEverythingAndCompletesTheLevel) {
    struct Case {
        const char* what;
        int column, row;
        Ids ids;
        int landed, ball;
        int maxUid;
        Ids fall;
    };
    // The expected anchors are written as sums. In the first case the group ends at 7, nothing is
    // live after 7 + 4 = 11, and the last uid 11 plus 4 is taken. In the second, 12 is live and
    // gives 16, one past the last slot. In the third, the search starts after 0 + 1 and finds slot
    // 2, giving 3.
    const Case cases[] = {
        {"nothing live beyond the band above the group", 4, 3,
         {5, -1, -1, 5,
          2, 1, 1, 1,
          6, 6, -1, -1},
         4, 1, 11 + 4, {0, 3, 8, 9}},
        {"first live slot beyond the band lies in the last row", 4, 4,
         {5, 5, 5, 5,
          1, 1, 1, 1,
          -1, 6, -1, -1,
          7, 7, -1, 7},
         5, 1, 12 + 4, {0, 1, 2, 3, 9, 13, 12, 15}},
        {"one column: a single piece touches both walls", 1, 3, {1, 2, 3}, 0, 5, 2 + 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardModel board = Make(c.column, c.row, c.ids);
        const ThrowResolution r = ThrowResolver::ResolveAndApply(board, c.landed, c.ball);
        ASSERT_TRUE(r.IsBlast);
        EXPECT_EQ(r.MaxUid, c.maxUid);
        // An anchor at or past Count is no slot, so no island can contain it and everything left
        // falls.
        EXPECT_GE(r.MaxUid, board.Count());
        EXPECT_EQ(r.FallObject, c.fall);
        EXPECT_FALSE(r.IsAnyLiveLeft);
        EXPECT_TRUE(r.IsLevelComplete());
        EXPECT_FALSE(board.AnyLive());
        EXPECT_EQ(r.StarValue, static_cast<int>(r.Group.size() + c.fall.size()));
        // With no live slot left there is no row to scroll to, so the result is empty.
        EXPECT_FALSE(BoardScroll::PlatformMovement(board, r.MaxUid, r.MinUid).has_value()) << "no scroll";
    }
}

TEST(ThrowResolverTest, AnchorSearchSkipsTheRowBandAboveTheGroup) {
    // 9 wide: row 3 and slot 40 blast (highest uid 40). Slot 45 lies in the band 41..49 that the search
    // skips, so the first live slot beyond it is 50 and the anchor is 59. 45 is cut off and drops; 50 reaches
    // 59 and stays.
    Ids ids(9 * 8, -1);
    for (int uid = 27; uid <= 35; ++uid) ids[static_cast<std::size_t>(uid)] = 1;
    ids[40] = 1;
    ids[45] = 3;
    ids[50] = 4;
    ids[59] = 4;
    BoardModel board = Make(9, 8, ids);
    const ThrowResolution r = ThrowResolver::ResolveAndApply(board, 27, 1);
    ASSERT_TRUE(r.IsBlast);
    // Nine pieces of row 3 plus slot 40, which is linked to the row.
    EXPECT_EQ(r.Group.size(), 10u);
    EXPECT_EQ(r.MaxUid, 59);
    EXPECT_EQ(r.FallObject, (Ids{45}));
    // Taken from the dropped pieces although the blast reached down to 27; the group's lowest uid
    // counts when nothing drops.
    EXPECT_EQ(r.MinUid, 45);
    ExpectLive(board, {50, 59});
    EXPECT_TRUE(r.IsAnyLiveLeft);
}

TEST(ThrowResolverTest, AnchorSlotIsTheOneAboveTheFirstLiveSlotBeyondTheBand) {
    BoardModel board = Make(9, 8, Ids(72, -1));
    BoardState state(board);
    // The second argument is the group's highest uid. The search starts after 40 + 9 = 49, finds
    // nothing, and falls back to the last uid 71 plus one row.
    EXPECT_EQ(ThrowResolver::FindMaxUid(state, 40), 71 + 9) << "nothing live: beyond the board";

    Ids ids(72, -1);
    ids[49] = 2;  // inside the band: skipped
    ids[50] = 2;
    // A second match, to show that the lowest one wins: 50 gives 59, where 51 would give 60.
    ids[51] = 2;
    BoardModel withSlots = Make(9, 8, ids);
    EXPECT_EQ(ThrowResolver::FindMaxUid(BoardState(withSlots), 40), 59);
}

// An empty landing slot ends the resolution early: no group, no recolouring, no blast.
// IsAnyLiveLeft still has to describe the board, which keeps its three pieces.
TEST(ThrowResolverTest, LandingOnASlotWithoutAPieceChangesNothing) {
    BoardModel board = Make(2, 2, {-1, 1, 1, 1});
    const ThrowResolution r = ThrowResolver::ResolveAndApply(board, 0, 4);
    EXPECT_FALSE(r.IsLandedLive);
    EXPECT_FALSE(r.IsBlast);
    EXPECT_TRUE(r.PreMergeGroup.empty());
    EXPECT_EQ(board.Slot(0).ColorId, -1);
    EXPECT_TRUE(r.IsAnyLiveLeft);
}

TEST(ThrowResolverTest, ApplyRefusesAResolutionOfAnotherBoard) {
    BoardModel small = Make(2, 2, {1, 1, 1, 1});
    BoardModel other = Make(3, 3, Ids(9, 1));
    // This resolution names uid 8, which a board of four slots does not have, so Apply has to
    // reject it.
    const ThrowResolution r = ThrowResolver::Resolve(other, 8, 2);
    EXPECT_THROW(ThrowResolver::Apply(small, r), std::invalid_argument);
    // Uid 4 is one past the last slot of a 2 by 2 board.
    EXPECT_THROW(ThrowResolver::Resolve(small, 4, 1), std::out_of_range);
}
