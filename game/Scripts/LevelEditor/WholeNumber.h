#pragma once
#include <optional>
#include <string_view>

namespace kv::quill::gametemplate::levelEditor {

// Reads what a designer typed into a number field.
class WholeNumber {
public:
    WholeNumber() = delete;

    // A decimal whole number in the int range, with an optional sign and spaces around it; none for
    // anything else (an empty field included), so a typo never becomes a number.
    static std::optional<int> Parse(std::string_view text);
    // Whether the text is written as a decimal whole number, whatever its size: "99999999999" is, though
    // Parse gives none for it, and "1-2" is not.
    static bool IsWritten(std::string_view text);
};

}  // namespace kv::quill::gametemplate::levelEditor
