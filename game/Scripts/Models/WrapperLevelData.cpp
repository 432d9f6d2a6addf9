/*
 * Converts a level record to and from JSON through the two functions that nlohmann's library finds
 * by argument-dependent lookup, so they must stay in the record's namespace.
 */
#include "game/Scripts/Models/WrapperLevelData.h"

#include "framework/IO/JsonFields.h"

namespace kv::quill::game {

using corekit::io::JsonFields;

void to_json(nlohmann::ordered_json& json, const WrapperLevelData& data) {
    json = nlohmann::ordered_json::object();
    // An ordered_json keeps insertion order, so the order of these assignments is the member order
    // in the file.
    json["BallCount"] = data.BallCount;
    json["Column"] = data.Column;
    json["Row"] = data.Row;
    json["BallDataList"] = JsonFields::FromIntList(data.BallDataList);
}

void from_json(const nlohmann::ordered_json& json, WrapperLevelData& data) {
    JsonFields::RequireObject(json, "a level record");
    JsonFields::ReadInt(json, "BallCount", data.BallCount);
    JsonFields::ReadInt(json, "Column", data.Column);
    JsonFields::ReadInt(json, "Row", data.Row);
    JsonFields::ReadIntList(json, "BallDataList", data.BallDataList);
}

}  // namespace kv::quill::game
