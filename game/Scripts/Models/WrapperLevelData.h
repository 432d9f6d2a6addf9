#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace kv::quill::game {

// One level file: the move budget, the grid size and the colour id of every place, row by row
// (place r * Column + c; row 0 nearest the player; -1 an empty place).
class WrapperLevelData {
public:
    int BallCount = 0;
    int Column = 0;
    int Row = 0;
    // None when the file has no list (or a null one).
    std::optional<std::vector<int>> BallDataList;

    bool operator==(const WrapperLevelData&) const = default;
};

// The file format: {"BallCount":..,"Column":..,"Row":..,"BallDataList":[..]}, in that order. Reading is
// strict about integers; missing members keep their defaults and unknown ones are ignored.
void to_json(nlohmann::ordered_json& json, const WrapperLevelData& data);
void from_json(const nlohmann::ordered_json& json, WrapperLevelData& data);

}  // namespace kv::quill::game
