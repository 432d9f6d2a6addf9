#include "framework/Utility/AbbrevationUtility.h"

#include <cmath>

#include "framework/Utility/FloatText.h"

namespace kv::quill::corekit::utility {

const std::map<int, std::string> AbbrevationUtility::abbrevations = {
    {1000, "K"},
    {1000000, "M"},
    {1000000000, "B"},
};

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    if (number < 0.0f && -number >= 1000.0f) return "-" + AbbreviateNumber(-number);
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        const float key = static_cast<float>(it->first);
        if (!(std::fabs(number) >= key)) continue;
        // Infinity would come out as "nan.nanB"; it is shown as itself instead.
        if (!std::isfinite(number)) break;
        const float remainder = std::fmod(number, key);
        const float whole = (number - remainder) / key;
        // nearbyint rounds half to even under the default rounding mode: 1050 gives 1.0K, 1150 gives 1.2K.
        float digit = std::nearbyint(remainder / static_cast<float>(it->first / 10));
        if (digit == 10.0f) digit = 9.0f;
        return FloatText::Shortest(whole) + "." + FloatText::Shortest(digit) + it->second;
    }
    return FloatText::Shortest(number);
}

}  // namespace kv::quill::corekit::utility
