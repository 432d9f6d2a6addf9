#pragma once
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/BoardState.h"
#include "game/Scripts/Level/ThrowResolution.h"

namespace kv::quill::gametemplate::level {

// The rules of one throw: which pieces take the ball's colour, whether the merged group blasts, which
// islands lose their anchor and fall. Pure decisions first, then applying them to the board.
class ThrowResolver {
public:
    static constexpr float kScaleWaitTime = 0.2f;      // wave and blast stagger per column
    static constexpr float kScaleDurationTime = 0.35f; // one leg of a piece's pulse

    // Decides the outcome of a ball of `ballColorId` landing on slot `landedUid`; the board is not touched.
    static ThrowResolution Resolve(const BoardModel& board, int landedUid, int ballColorId);

    // Writes the decisions made before the first wait onto the board: the painted colours, the blasted
    // group and the dropped islands taken off it.
    static void Apply(BoardModel& board, const ThrowResolution& resolution);

    // Writes the release after the blast: the blasted slots no longer count as touching a wall.
    static void ApplyRelease(BoardModel& board, const ThrowResolution& resolution);

    // Resolve, Apply and ApplyRelease in one go, for play without a scene.
    static ThrowResolution ResolveAndApply(BoardModel& board, int landedUid, int ballColorId);

    // The anchor of a blast whose group's highest uid is `highestUid`: the slot above the first live slot
    // beyond the row band just above the group, or a uid beyond the board when there is none.
    static int FindMaxUid(const BoardState& state, int highestUid);
};

}  // namespace kv::quill::gametemplate::level
