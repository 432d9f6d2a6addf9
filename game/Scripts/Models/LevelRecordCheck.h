#pragma once
#include <optional>
#include <string>

#include "game/Scripts/Models/WrapperLevelData.h"

namespace kv::quill::game {

// The game's one test of a level record. Each reader applies the parts it can stand behind: the
// lookup checks the structure and the moves, the board build the structure and the colour count of its
// materials, the editor's Save all of it, and the editor's Load only size and list length so that it
// still opens an all-empty grid or one of no rows.
class LevelRecordCheck {
public:
    // The largest board, in places (Row x Column).
    static constexpr long long kMaxPlaces = 10'000;
    // BallCount at least 1 (a level of no moves cannot be won); Row and Column at least 1, at most kMaxPlaces places, a list of
    // at least that many ids, each -1 or a colour (0 or more), and at least one coloured place: a board
    // without one would feed balls forever.
    static LevelRecordCheck Structural();
    // The structural check without the moves (the board never reads them), every id below colourCount.
    static LevelRecordCheck ForBoard(int colourCount);
    // Everything the game refuses: the structural check with every id below colourCount.
    static LevelRecordCheck ForGame(int colourCount);
    // Only the size and the list length; a grid of 0 rows or columns passes with any list.
    static LevelRecordCheck SizeAndLength();

    // Why the record fails, in one line; none when it passes.
    std::optional<std::string> Problem(const WrapperLevelData& record) const;

private:
    LevelRecordCheck(int minSide, bool checkMoves, bool checkIds, std::optional<int> colourCount)
        : minSide_(minSide), checkMoves_(checkMoves), checkIds_(checkIds), colourCount_(colourCount) {}

    int minSide_;
    bool checkMoves_;
    bool checkIds_;
    std::optional<int> colourCount_;
};

}  // namespace kv::quill::game
