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
};

}  // namespace kv::quill::gametemplate::levelEditor
