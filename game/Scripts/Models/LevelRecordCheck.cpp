/*
 * Tests a level record against one of four rule sets and words the first failure found. The
 * factories differ only in the settings they pass, and Problem reads those without changing them,
 * so one check can serve many records. The order of the tests matters: sides, then places, then
 * list length, and only then the ids.
 */
#include "game/Scripts/Models/LevelRecordCheck.h"

namespace kv::quill::game {

LevelRecordCheck LevelRecordCheck::Structural() { return LevelRecordCheck(1, true, true, std::nullopt); }
LevelRecordCheck LevelRecordCheck::ForBoard(int colourCount) { return LevelRecordCheck(1, false, true, colourCount); }
LevelRecordCheck LevelRecordCheck::ForGame(int colourCount) { return LevelRecordCheck(1, true, true, colourCount); }
LevelRecordCheck LevelRecordCheck::SizeAndLength() { return LevelRecordCheck(0, false, false, std::nullopt); }

std::optional<std::string> LevelRecordCheck::Problem(const WrapperLevelData& record) const {
    if (checkMoves_ && record.BallCount < 1)
        return "the level grants " + std::to_string(record.BallCount) + " moves; at least 1 is needed";
    // Comes before the product, since two negative sides multiply to a positive one: -3 by -4
    // would pass as 12 places.
    if (record.Row < minSide_ || record.Column < minSide_)
        return "the grid is " + std::to_string(record.Row) + " rows by " + std::to_string(record.Column) +
               " columns; both must be at least " + std::to_string(minSide_);
    // In 64 bits: two 32-bit sizes can overflow an int before the limit is tested.
    const long long places = static_cast<long long>(record.Row) * record.Column;
    if (places > kMaxPlaces)
        return "the grid has " + std::to_string(places) + " places; at most " + std::to_string(kMaxPlaces) +
               " are allowed";
    if (!record.BallDataList) return "the record has no \"BallDataList\"";
    const auto& ids = *record.BallDataList;
    // Keeps the loop below inside the list. Surplus ids pass unread: a 3 by 4 grid looks at the
    // first 12 of 15.
    if (static_cast<long long>(ids.size()) < places)
        return "\"BallDataList\" holds " + std::to_string(ids.size()) + " ids; the grid needs " +
               std::to_string(places);
    // Leaves before the colour test, which a grid of no places would fail.
    if (!checkIds_) return std::nullopt;

    bool coloured = false;
    for (long long i = 0; i < places; ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        if (id < -1) return "place " + std::to_string(i) + " holds " + std::to_string(id) + "; -1 is the only empty id";
        // With 5 colours, ids 0 to 4 pass and 5 fails.
        if (colourCount_ && id >= *colourCount_)
            return "place " + std::to_string(i) + " holds colour " + std::to_string(id) + " but only " +
                   std::to_string(*colourCount_) + " colours exist";
        if (id >= 0) coloured = true;
    }
    if (!coloured) return std::string("no place holds a colour");
    return std::nullopt;
}

}  // namespace kv::quill::game
