/*
 * Pins down the grid rules of BoardModel without a scene: how positions, wall flags, the six links
 * and the pieces follow from width, height and a row-major list of colour ids. Boards come from
 * Create, which returns no value for a grid it refuses, and are read back by uid, which is row *
 * width + column. In a link -1 means none, in the id list it means an empty place. Odd columns sit
 * lower, which decides whether a side neighbour lies in the same row or the next.
 */
#include "game/Scripts/Level/BoardModel.h"

#include <gtest/gtest.h>

#include <array>

using namespace kv::quill::gametemplate::level;

namespace {
// Fills the grid with one colour, so no place is empty. The value() call throws if Create refuses
// the size, so use this only for grids that can be built.
BoardModel Full(int column, int row, int color = 1) {
    return BoardModel::Create(column, row, std::vector<int>(static_cast<std::size_t>(column * row), color)).value();
}

// Links in the order Up, Down, LeftUp, RightUp, LeftDown, RightDown.
std::array<int, 6> Links(const ContainerItemModel& m) {
    return {m.UpNeighbourUid,     m.DownNeighbourUid,     m.LeftUpNeighbourUid,
            m.RightUpNeighbourUid, m.LeftDownNeighbourUid, m.RightDownNeighbourUid};
}
}  // namespace

TEST(ContainerItemModelTest, NewModelHasNoLinksColourZeroAndNoFlags) {
    ContainerItemModel m;
    EXPECT_EQ(Links(m), (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(m.ColorId, 0);
    EXPECT_FALSE(m.IsLeft || m.IsRight || m.IsUp || m.IsDestroy);
    EXPECT_FALSE(m.ItemIdList.has_value());
}

TEST(BoardModelTest, UidsAreRowMajorAndColumnNumberHoldsTheRow) {
    const BoardModel board = Full(9, 3);
    ASSERT_EQ(board.Count(), 27);
    for (int uid = 0; uid < 27; ++uid) {
        EXPECT_EQ(board.Slot(uid).Uid, uid);
        EXPECT_EQ(board.Models()[static_cast<std::size_t>(uid)].get(), &board.Slot(uid));
        ASSERT_TRUE(board.Slot(uid).ItemIdList.has_value());
        EXPECT_TRUE(board.Slot(uid).ItemIdList->empty());
    }
    EXPECT_EQ(board.Slot(22).ColumnNumber, 2);  // row 2, column 4
}

TEST(BoardModelTest, OddColumnsSitHalfARowLower) {
    const BoardModel board = Full(9, 3);
    struct Case { int uid; float x, z; };
    // Columns and rows are both half a unit apart. Uid 13 is row 1, column 4, so x = 2.0 and z =
    // 0.5; uid 12 is column 3 of that row, so z = 0.5 - 0.25. In row 0 an odd column goes below
    // zero.
    for (const Case& c : {Case{13, 2.0f, 0.5f}, Case{12, 1.5f, 0.25f}, Case{0, 0.0f, 0.0f}, Case{1, 0.5f, -0.25f},
                          Case{26, 4.0f, 1.0f}}) {
        SCOPED_TRACE(c.uid);
        EXPECT_FLOAT_EQ(board.Slot(c.uid).Position.x, c.x);
        EXPECT_FLOAT_EQ(board.Slot(c.uid).Position.y, 0.0f);
        EXPECT_FLOAT_EQ(board.Slot(c.uid).Position.z, c.z);
    }
}

TEST(BoardModelTest, WallFlagsFollowFirstAndLastColumnAndLastRow) {
    const BoardModel board = Full(4, 3);
    for (int uid = 0; uid < 12; ++uid) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(board.Slot(uid).IsLeft, uid % 4 == 0);
        EXPECT_EQ(board.Slot(uid).IsRight, uid % 4 == 3);
        EXPECT_EQ(board.Slot(uid).IsUp, uid / 4 == 2);
    }
}

TEST(BoardModelTest, NeighbourLinksOfAFullBoard) {
    struct Case {
        int column, row, uid;
        std::array<int, 6> links;  // Up, Down, LeftUp, RightUp, LeftDown, RightDown
    };
    // An odd column has its LeftUp and RightUp in its own row and its lower pair in the row below:
    // slot 5 links 4 and 6, then 0 and 2. An even column has its upper pair in the row above and
    // its lower pair in its own row: slot 6 links 9 and 11, then 5 and 7.
    const Case cases[] = {
        {4, 3, 5, {9, 1, 4, 6, 0, 2}},        // odd column
        {4, 3, 6, {10, 2, 9, 11, 5, 7}},      // even column
        {4, 3, 4, {8, 0, -1, 9, -1, 5}},      // first column: no left links
        {5, 3, 7, {12, 2, 11, 13, 6, 8}},     // odd width
        {4, 3, 0, {4, -1, -1, 5, -1, 1}},     // corner: RightDown is the slot beside it, a quarter row lower
        {4, 3, 1, {5, -1, 0, 2, -1, -1}},     // odd column in row 0: nothing below
        {4, 3, 10, {-1, 6, -1, -1, 9, 11}},   // even column in the last row: nothing above
        {4, 3, 7, {11, 3, 6, -1, 2, -1}},     // last column: no right links
        {1, 3, 1, {2, 0, -1, -1, -1, -1}},    // one column: only up and down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "x" << c.row << " slot " << c.uid);
        const BoardModel board = Full(c.column, c.row);
        EXPECT_EQ(Links(board.Slot(c.uid)), c.links);
    }
}

TEST(BoardModelTest, OddAndEvenWidthsLinkTheSameGridPlaces) {
    const BoardModel narrow = Full(10, 3);
    const BoardModel wide = Full(11, 3);
    // The same place has different uids in the two widths, row 1, column 4 being 14 in one and 15
    // in the other, so links are compared as row and column. A missing link becomes -1, -1 on both
    // sides.
    auto place = [](int uid, int column) { return uid < 0 ? std::pair{-1, -1} : std::pair{uid / column, uid % column}; };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 10; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const auto a = Links(narrow.Slot(r * 10 + c));
            const auto b = Links(wide.Slot(r * 11 + c));
            for (std::size_t i = 0; i < 6; ++i) {
                const bool rightLink = i == 3 || i == 5;
                if (c == 9 && rightLink) {
                    EXPECT_EQ(a[i], -1);  // the narrower board's last column
                    continue;
                }
                EXPECT_EQ(place(a[i], 10), place(b[i], 11)) << "link " << i;
            }
        }
    }
}

TEST(BoardModelTest, AnEmptyPlaceIsNeverLinkedButLinksItsLiveNeighbours) {
    // 4 x 3 with empty places at 5 (inside), 4 (first column) and 7 (last column).
    const BoardModel board =
        BoardModel::Create(4, 3, {1, 1, 1, 1, -1, -1, 1, -1, 1, 1, 1, 1}).value();
    for (int uid = 0; uid < 12; ++uid) {
        for (int link : Links(board.Slot(uid))) {
            EXPECT_NE(link, 4);
            EXPECT_NE(link, 5);
            EXPECT_NE(link, 7);
        }
    }
    // The empty slot keeps its own links to live slots; only LeftUp, which would be 4, is -1.
    EXPECT_EQ(Links(board.Slot(5)), (std::array<int, 6>{9, 1, -1, 6, 0, 2}));  // 4 is empty
    for (int uid : {4, 5, 7}) {
        SCOPED_TRACE(uid);
        EXPECT_TRUE(board.Slot(uid).IsDestroy);
        // Uid 4 is in the first column and uid 7 in the last, yet an empty place gets no wall
        // flag.
        EXPECT_FALSE(board.Slot(uid).IsLeft);
        EXPECT_FALSE(board.Slot(uid).IsRight);
        EXPECT_EQ(board.Piece(uid), nullptr);
        EXPECT_EQ(board.PieceColor(uid), -1);
    }
    EXPECT_TRUE(board.Slot(0).IsLeft);
}

TEST(BoardModelTest, EveryColouredPlaceGetsAPieceOfItsColour) {
    const BoardModel board = BoardModel::Create(2, 2, {3, -1, 0, 5}).value();
    for (int uid : {0, 2, 3}) {
        ASSERT_NE(board.Piece(uid), nullptr);
        EXPECT_EQ(board.Piece(uid)->Uid, uid);
        EXPECT_EQ(board.Piece(uid)->ColorId, board.Slot(uid).ColorId);
        EXPECT_FALSE(board.Piece(uid)->IsFalling);
        EXPECT_FALSE(board.Slot(uid).IsDestroy);
    }
    EXPECT_TRUE(board.AnyLive());
}

TEST(BoardModelTest, OneColumnBoardTouchesBothWallsEverywhere) {
    const BoardModel board = Full(1, 4);
    for (int uid = 0; uid < 4; ++uid) {
        EXPECT_TRUE(board.Slot(uid).IsLeft);
        EXPECT_TRUE(board.Slot(uid).IsRight);
    }
}

TEST(BoardModelTest, RefusesGridsItCannotBuild) {
    struct Case { const char* what; int column, row; std::vector<int> ids; };
    // The negative case passes four ids because -2 * -2 is 4: comparing the product with the
    // number of ids would let it through, so the sizes need a check of their own.
    const Case cases[] = {
        {"no columns", 0, 2, {1, 1}},
        {"no rows", 2, 0, {1, 1}},
        {"negative size", -2, -2, {1, 1, 1, 1}},
        {"too few ids", 3, 2, {1, 1, 1, 1, 1}},
        {"id below -1", 2, 1, {1, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(BoardModel::Create(c.column, c.row, c.ids).has_value());
    }
    // Ids beyond the grid are not read.
    EXPECT_TRUE(BoardModel::Create(2, 1, {1, 1, -7}).has_value());
}

TEST(BoardModelTest, NeighboursSkipSlotsThatLostTheirPiece) {
    BoardModel board = Full(4, 3);
    // Only the flag changes, no link is rewritten by the test, so GetNeighbours has to look at
    // IsDestroy when it is called. Up is 9 and drops out; the other five keep the link order.
    board.Slot(9).IsDestroy = true;
    EXPECT_EQ(board.GetNeighbours(5), (std::vector<int>{1, 4, 6, 0, 2}));
}

TEST(BoardModelTest, WaveAndBlastStepsByColumn) {
    // The wave waits per column between the landing slot and the piece; 9 wide, landing in column 2, the
    // column-7 piece waits 5 steps (1.0 s at 0.2 s a step).
    EXPECT_EQ(BoardModel::ColumnDistance(9, 2, 9 * 3 + 7), 5);
    // The distance is the smaller of column and width - 1 - column, so an even width has two
    // middle columns with the same value. The uids lie in row 2, so the row must drop out of the
    // result.
    const std::vector<int> nine{0, 1, 2, 3, 4, 3, 2, 1, 0};
    const std::vector<int> ten{0, 1, 2, 3, 4, 4, 3, 2, 1, 0};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(BoardModel::StepsToNearerWall(9, 18 + c), nine[static_cast<std::size_t>(c)]);
    for (int c = 0; c < 10; ++c) EXPECT_EQ(BoardModel::StepsToNearerWall(10, 20 + c), ten[static_cast<std::size_t>(c)]);
}
