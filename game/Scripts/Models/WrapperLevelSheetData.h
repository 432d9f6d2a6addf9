#pragma once
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace kv::quill::game {

// A sheet file: one list of integers.
class WrapperLevelSheetData {
public:
    // None when the file has no list (or a null one).
    std::optional<std::vector<int>> SheetData;

    bool operator==(const WrapperLevelSheetData&) const = default;
};

// {"SheetData":[..]}, read as strictly as the level files.
void to_json(nlohmann::ordered_json& json, const WrapperLevelSheetData& data);
void from_json(const nlohmann::ordered_json& json, WrapperLevelSheetData& data);

}  // namespace kv::quill::game
