#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kv::quill::corekit::io {

// Strict readers for records' from_json: integers must be JSON integers in 32-bit range, a missing
// member leaves the field at its default, members nobody asks for are ignored. Failures throw
// JsonFieldError naming the member.
class JsonFields {
public:
    using Json = nlohmann::ordered_json;

    // Throws unless json is an object; what names the record in the message.
    static void RequireObject(const Json& json, std::string_view what);
    // The member into out; a missing member leaves out untouched.
    static void ReadInt(const Json& object, const std::string& name, int& out);
    // The member into out; null means no list, a missing member leaves out untouched.
    static void ReadIntList(const Json& object, const std::string& name, std::optional<std::vector<int>>& out);
    // One value as a 32-bit integer; what names it in the message.
    static int ToInt(const Json& value, std::string_view what);
    // A list as a JSON array, or null when there is none.
    static Json FromIntList(const std::optional<std::vector<int>>& list);
};

}  // namespace kv::quill::corekit::io
