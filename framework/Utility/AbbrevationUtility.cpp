#include "framework/Utility/AbbrevationUtility.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "framework/Utility/FloatText.h"

namespace kv::quill::corekit::utility {

namespace {
// A non-negative finite float as the decimal it reads as: the digits of its shortest text before and after
// the point, so a large whole number is written in plain digits and never with an exponent.
struct Decimal {
    std::string whole;     // no leading zeros; "0" below 1
    std::string fraction;  // may be empty
};

Decimal DecimalOf(float number) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, number, std::chars_format::scientific);
    if (ec != std::errc()) return {"0", {}};
    // d.ddddde+XX
    const std::string_view s(text, static_cast<std::size_t>(end - text));
    const std::size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    const std::string_view exp = s.substr(e + 1);
    std::from_chars(exp.data() + (exp.front() == '+' ? 1 : 0), exp.data() + exp.size(), exponent);
    // The point stands after digit number exponent + 1.
    Decimal d;
    const int point = exponent + 1;
    if (point <= 0) {
        d.whole = "0";
        d.fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        d.whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        d.whole = digits.substr(0, static_cast<std::size_t>(point));
        d.fraction = digits.substr(static_cast<std::size_t>(point));
    }
    return d;
}

}  // namespace

const std::map<int, std::string> AbbrevationUtility::abbrevations = {
    {1000, "K"},
    {1000000, "M"},
    {1000000000, "B"},
};

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    if (number < 0.0f && -number >= 1000.0f) return "-" + AbbreviateNumber(-number);
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        if (!(std::fabs(number) >= static_cast<float>(it->first))) continue;
        // Infinity would come out as "nan.nanB"; it is shown as itself instead.
        if (!std::isfinite(number)) break;
        // Worked on the float's own value: 9e9 is 8,999,999,488 as a float, which shows as 8.9B.
        const float k = static_cast<float>(it->first);
        const float r = std::fmod(number, k);
        const float wholePart = (number - r) / k;
        // Half to even, the default rounding mode.
        int digit = static_cast<int>(std::nearbyint(r / static_cast<float>(it->first / 10)));
        // No carry into the whole part: 1999 gives 1.9K.
        if (digit == 10) digit = 9;
        // The whole part is a whole number that a float quotient misses by a hair past 2^24 (1.5e10 once
        // came out as "15.000001.0B"): it is written as the whole number nearest it, in plain digits.
        const std::string whole = DecimalOf(std::nearbyint(wholePart)).whole;
        return whole + "." + std::to_string(digit) + it->second;
    }
    return FloatText::Shortest(number);
}

}  // namespace kv::quill::corekit::utility
