/*
 * Turns a snapshot into one line of text and back, and compares two snapshots row by row. Values
 * are text with a kind prefix, written by IntRow and FloatRow and read back by IntValue, so equal
 * text stands for an equal stored value.
 */
#include "durability/StoreSnapshot.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace kv::testing {

std::string StoreSnapshot::ToLine() const {
    std::string line = std::to_string(frame);
    for (const auto& [key, value] : rows) line += "\t" + key + "=" + value;
    return line;
}

std::optional<StoreSnapshot> StoreSnapshot::FromLine(const std::string& line) {
    StoreSnapshot out;
    std::istringstream fields(line);
    std::string field;
    if (!std::getline(fields, field, '\t') || field.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        out.frame = std::stoll(field, &used);
        // The number parser stops at the first character it cannot use, so "12x" would pass as 12
        // without this check.
        if (used != field.size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    while (std::getline(fields, field, '\t')) {
        const auto eq = field.find('=');
        if (eq == std::string::npos || eq == 0) return std::nullopt;
        // The split is at the first "=", so a value may contain more of them but a key may not. A
        // repeated key keeps its last value.
        out.rows[field.substr(0, eq)] = field.substr(eq + 1);
    }
    return out;
}

std::string StoreSnapshot::IntRow(std::int64_t value) { return "int " + std::to_string(value); }

// Hexadecimal loses no bits: 0.5 becomes "float 0x1p-1", and 0.0 and -0.0 stay apart. NaNs share
// one text, so they match each other, which they would not as numbers.
std::string StoreSnapshot::FloatRow(double value) {
    if (std::isnan(value)) return "float nan";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "float %a", value);
    return buffer;
}

std::optional<int> StoreSnapshot::IntValue(const std::string& key) const {
    const auto it = rows.find(key);
    if (it == rows.end() || it->second.rfind("int ", 0) != 0) return std::nullopt;
    try {
        // A stored integer too large for an int makes the parser throw, and the caller gets none.
        return std::stoi(it->second.substr(4));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string StoreSnapshot::DifferenceFrom(const StoreSnapshot& other) const {
    // Keys of both sides are gathered, so a row that only one snapshot has is listed too, with
    // "(absent)" for the other.
    std::set<std::string> keys;
    for (const auto& row : rows) keys.insert(row.first);
    for (const auto& row : other.rows) keys.insert(row.first);
    auto valueIn = [](const StoreSnapshot& s, const std::string& key) {
        const auto it = s.rows.find(key);
        return it == s.rows.end() ? std::string("(absent)") : it->second;
    };
    std::string out;
    for (const auto& key : keys) {
        const std::string mine = valueIn(*this, key), theirs = valueIn(other, key);
        if (mine != theirs) out += "  " + key + ": " + mine + " vs " + theirs + "\n";
    }
    return out;
}

}  // namespace kv::testing
