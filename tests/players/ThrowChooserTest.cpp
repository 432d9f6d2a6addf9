#include <gtest/gtest.h>

#include <vector>

#include "game/Scripts/Managers/TutorialTables.h"
#include "players/ThrowChooser.h"

namespace {

using kv::quill::gametemplate::level::BoardModel;
using kv::testing::ThrowChooser;

// One row of nine: four of colour 1, a 2 in the middle, four more of colour 1.
BoardModel SplitRow() { return std::move(*BoardModel::Create(9, 1, {1, 1, 1, 1, 2, 1, 1, 1, 1})); }

// A ball that joins both halves blasts the whole row; one that cannot blast anything goes where the fewest
// recolours stay between the walls, never onto the piece of its own colour.
TEST(ThrowChooser, TakesTheMostPiecesElseNarrowsTheGapBetweenTheWalls) {
    const BoardModel board = SplitRow();
    const ThrowChooser::Reach reach{0, 7};
    ThrowChooser chooser(3);
    const auto all = chooser.Candidates(board, reach, 10, 7);
    ASSERT_EQ(all.size(), 9u);

    const auto blast = chooser.Choose(board, all, 1, -1, reach);
    EXPECT_EQ(blast.uid, 4);
    EXPECT_EQ(blast.pieces, 9);

    for (int seed = 0; seed < 8; ++seed) {
        ThrowChooser c(static_cast<std::uint32_t>(seed));
        const auto quiet = c.Choose(board, all, 2, -1, reach);
        EXPECT_TRUE(quiet.uid == 0 || quiet.uid == 5) << quiet.uid;
        EXPECT_EQ(quiet.pieces, 0);
        EXPECT_EQ(quiet.wallGap, 1);
    }

    // Looking one ball ahead: a 2 now leaves a 1 that blasts next.
    const auto ahead = chooser.Choose(board, all, 2, 1, reach);
    EXPECT_EQ(ahead.pieces, 9);
}

// The tutorial's first step lets only its own slots through, and the reach cuts off the rows beyond it.
TEST(ThrowChooser, CandidatesFollowTheTutorialAndTheReach) {
    const BoardModel board = std::move(*BoardModel::Create(9, 3, std::vector<int>(27, 1)));
    const ThrowChooser chooser(1);
    const kv::quill::gametemplate::managers::TutorialTables tables;
    const std::vector<int>& step0 = tables.TutorialStep0();
    EXPECT_EQ(chooser.Candidates(board, {0, 7}, 0, 0), step0);
    EXPECT_EQ(chooser.Candidates(board, {0, 1}, 0, 0), std::vector<int>{4});
    EXPECT_EQ(chooser.Candidates(board, {1, 7}, 20, 7).size(), 18u);
}

}  // namespace
