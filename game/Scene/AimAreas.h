#pragma once
#include <cmath>

#include "game/Scripts/Level/BoardModel.h"

namespace kv::quill::gametemplate::scene {

// The crosshair's reach in board terms: the stage sizes its aim colliders from these, and the level tools
// prove every level with the same reach. Rows count from the front of the board as the stage stands after
// its last scroll; both areas span the full width.
class AimAreas {
public:
    static constexpr int kLowAimRows = 7;    // rows the crosshair reaches normally
    static constexpr int kHighAimRows = 12;  // rows it reaches with the range booster armed
    static constexpr float kRowSpacing = 0.5f;  // world z between two rows, the scroll step per row
    static_assert(kRowSpacing == level::BoardModel::kOffsetZ, "the aim rows must match the board's rows");

    // The rows the stage has scrolled towards the player for a scroll distance posZ.
    static int ScrolledRows(float posZ) { return static_cast<int>(std::lround(posZ / kRowSpacing)); }

    // Whether board row `row` lies in the area of `rows` front rows after `scrolledRows` rows of scroll.
    static bool Covers(int rows, int row, int scrolledRows) {
        const int fromFront = row - scrolledRows;
        return fromFront >= 0 && fromFront < rows;
    }
    static bool InLow(int row, int scrolledRows) { return Covers(kLowAimRows, row, scrolledRows); }
    // The strip, in world z from the stage's resting place, that holds the centre of every slot of the
    // `rows` front rows: from the odd columns' front row, half a row nearer the player than the even
    // columns', to the even columns' last row. The crosshair clamps to this strip, and at its centre over
    // a slot it picks that slot; an edge through a slot's centre would leave it to whichever neighbour the
    // overlap reports last.
    static constexpr float NearZ() { return -kRowSpacing * 0.5f; }
    static constexpr float FarZ(int rows) { return kRowSpacing * static_cast<float>(rows - 1); }
    static bool InHigh(int row, int scrolledRows) { return Covers(kHighAimRows, row, scrolledRows); }
};

}  // namespace kv::quill::gametemplate::scene
