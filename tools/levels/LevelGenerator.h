#pragma once
#include <vector>

#include "game/Scripts/Models/WrapperLevelData.h"

namespace kv::quill::tools::levels {

// Makes the level files the game ships: the three hand-laid tutorial boards and, for every other number,
// a seeded board of colour blobs that grows wider, taller and more colourful with the number. Each move
// budget is what the solver needed plus a share to spare that shrinks as the levels go on.
class LevelGenerator {
public:
    // Level 0: the three groups the first tutorial asks for, one throw each.
    static game::WrapperLevelData Tutorial();
    // Level 1: five layers, each blasted by one scripted ball at its step's slots.
    static game::WrapperLevelData FirstLevel();

    // The record of one file number, 0 to the last shipped file. Deterministic.
    static game::WrapperLevelData Make(int fileNumber);

    // How many moves the solver needs on a board, or -1 when it finds no win with a generous budget.
    static int MovesNeeded(const game::WrapperLevelData& board, int fileNumber);
};

}  // namespace kv::quill::tools::levels
