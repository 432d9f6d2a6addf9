/*
 * Turns the text of a number field into an int, or only judges how it is written; both entry
 * points trim blanks at the ends first and share no state.
 */
#include "game/Scripts/LevelEditor/WholeNumber.h"

#include <charconv>

namespace kv::quill::gametemplate::levelEditor {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

bool WholeNumber::IsWritten(std::string_view text) {
    text = Trimmed(text);
    // One sign at most is dropped: "+-5" then fails at the '-', and a lone "-" leaves nothing and
    // is refused.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<int> WholeNumber::Parse(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a minus but not a plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Both tests are needed: "99999999999" sets an out-of-range error, while "12a" yields 12
    // without one and is caught only because end stops at the 'a'.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace kv::quill::gametemplate::levelEditor
