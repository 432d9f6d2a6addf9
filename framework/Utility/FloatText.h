#pragma once
#include <string>

namespace kv::quill::corekit::utility {

// Numbers as the counters and debug lines show them.
class FloatText {
public:
    // The shortest text that reads back as the same float, always with "." as the decimal mark
    // whatever the machine's locale: 12.5, 999, -12, 0.1, 1e+20, inf, nan.
    static std::string Shortest(float value);
};

}  // namespace kv::quill::corekit::utility
