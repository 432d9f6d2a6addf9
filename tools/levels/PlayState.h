#pragma once
#include <memory>
#include <vector>

#include "game/Scripts/Level/BallFeeder.h"

namespace kv::quill::tools::levels {

// Everything the game keeps between two throws of one level, small enough to copy for a search: the
// colour of every slot (-1 without a piece), the two held balls, the feeder's counters, the stored
// tutorial step, how far the stage has scrolled and the moves left.
struct PlayState {
    std::vector<int> Colors;
    int Current = -1;
    // -1 while no backup ball is held.
    int Backup = -1;
    // Shared between copies until one of them throws; the player copies it before feeding.
    std::shared_ptr<const gametemplate::level::BallFeeder> Feeder;
    int Step = 0;
    int ScrolledRows = 0;
    int MovesLeft = 0;
    int LivePieces = 0;

    bool IsWon() const { return LivePieces == 0; }
};

}  // namespace kv::quill::tools::levels
