#pragma once
#include <optional>
#include <vector>

#include "game/Scripts/Level/BoardState.h"
#include "tools/levels/HeadlessPlayer.h"

namespace kv::quill::tools::levels {

// Looks for a way to clear a level within its moves: a beam search over the player's throws. Every throw
// on offer is first judged on a working copy of the board (pieces left, and how few recolours still
// stand between the two walls within reach); only the best are played out in full, ball feed included.
// Deterministic: the same level gives the same line every time, so a line found when a level is made
// is found again when it is checked.
class LevelSolver {
public:
    static constexpr int kDefaultBeamWidth = 12;

    explicit LevelSolver(int beamWidth = kDefaultBeamWidth) : beamWidth_(beamWidth) {}

    // The throws of a winning line from the level's start, or none when the search finds no win.
    std::optional<std::vector<HeadlessPlayer::Throw>> Solve(HeadlessPlayer& player) const;

    // Fewest recolours that would join the left wall to the right wall through the live pieces of rows
    // [firstRow, firstRow + rows): the colour changes along the cheapest wall-to-wall path. Large when
    // no such path exists. `state` is a working copy over `board`.
    static int WallGap(const gametemplate::level::BoardModel& board, const gametemplate::level::BoardState& state,
                       int firstRow, int rows);

private:
    int beamWidth_;
};

}  // namespace kv::quill::tools::levels
