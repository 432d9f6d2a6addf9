#include "framework/Utility/FloatText.h"

#include <charconv>
#include <system_error>

namespace kv::quill::corekit::utility {

std::string FloatText::Shortest(float value) {
    // to_chars never looks at the locale, which is the point: a German phone still shows 1.2K.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return {};
    return std::string(text, end);
}

}  // namespace kv::quill::corekit::utility
