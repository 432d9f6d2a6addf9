#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace kv::testing {

// Every row of a preferences file as one moment left it: key to kind and value as text, floats exact.
struct StoreSnapshot {
    std::int64_t frame = 0;
    std::map<std::string, std::string> rows;

    // One line: the frame, then "\tkey=value" for each row in key order.
    std::string ToLine() const;
    // The snapshot a ToLine line holds; none for a malformed line.
    static std::optional<StoreSnapshot> FromLine(const std::string& line);
    // A row's text for an integer and for a real (exact, in hexadecimal; NaN as "float nan").
    static std::string IntRow(std::int64_t value);
    static std::string FloatRow(double value);
    // The integer stored under key; none when absent or not an integer.
    std::optional<int> IntValue(const std::string& key) const;
    // The keys whose rows differ between the two, with both values, for a failure message.
    std::string DifferenceFrom(const StoreSnapshot& other) const;
};

}  // namespace kv::testing
