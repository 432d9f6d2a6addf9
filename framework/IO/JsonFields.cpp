/*
 * Moves integers and integer lists between parsed JSON and C++ fields, rejecting values that do
 * not fit instead of converting them. The member readers look a name up and pass what they find
 * through ToInt, which holds the one type and range check.
 */
#include "framework/IO/JsonFields.h"

#include <cstdint>
#include <limits>

#include "framework/IO/JsonFieldError.h"

namespace kv::quill::corekit::io {

namespace {
std::string Named(std::string_view what) { return "\"" + std::string(what) + "\""; }
}  // namespace

void JsonFields::RequireObject(const Json& json, std::string_view what) {
    if (!json.is_object()) throw JsonFieldError(std::string(what) + " must be a JSON object, not " + json.type_name());
}

int JsonFields::ToInt(const Json& value, std::string_view what) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // The library counts unsigned numbers as integers too, so this test must come first:
    // 18446744073709551615 read as a signed 64-bit value would become -1 and pass the range check
    // below.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) throw JsonFieldError(Named(what) + " is outside the 32-bit range");
        return static_cast<int>(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i < lo || i > hi) throw JsonFieldError(Named(what) + " is outside the 32-bit range");
        return static_cast<int>(i);
    }
    // Floats too: 3.0 is not an integer here, so a hand-edited file cannot slip in fractions.
    throw JsonFieldError(Named(what) + " must be an integer, not " +
                         (value.is_number_float() ? std::string("a fraction") : std::string(value.type_name())));
}

void JsonFields::ReadInt(const Json& object, const std::string& name, int& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    out = ToInt(*it, name);
}

void JsonFields::ReadIntList(const Json& object, const std::string& name, std::optional<std::vector<int>>& out) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (it->is_null()) {
        out.reset();
        return;
    }
    if (!it->is_array()) throw JsonFieldError(Named(name) + " must be a list of integers, not " + it->type_name());
    // Built aside and moved into out last, so a bad element throws with out unchanged. The index
    // joins the name: a bad third element of "a" is reported as "a[2]".
    std::vector<int> list;
    list.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) list.push_back(ToInt((*it)[i], name + "[" + std::to_string(i) + "]"));
    out = std::move(list);
}

JsonFields::Json JsonFields::FromIntList(const std::optional<std::vector<int>>& list) {
    // No list becomes null and an empty list becomes [], so ReadIntList can tell them apart again.
    if (!list) return nullptr;
    Json array = Json::array();
    for (int v : *list) array.push_back(v);
    return array;
}

}  // namespace kv::quill::corekit::io
