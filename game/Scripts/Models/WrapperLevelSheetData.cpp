/*
 * Converts a sheet record to and from JSON through the same pair of hooks and the same JsonFields
 * helpers as the level record, with a single list.
 */
#include "game/Scripts/Models/WrapperLevelSheetData.h"

#include "framework/IO/JsonFields.h"

namespace kv::quill::game {

using corekit::io::JsonFields;

void to_json(nlohmann::ordered_json& json, const WrapperLevelSheetData& data) {
    json = nlohmann::ordered_json::object();
    json["SheetData"] = JsonFields::FromIntList(data.SheetData);
}

void from_json(const nlohmann::ordered_json& json, WrapperLevelSheetData& data) {
    JsonFields::RequireObject(json, "a sheet record");
    JsonFields::ReadIntList(json, "SheetData", data.SheetData);
}

}  // namespace kv::quill::game
