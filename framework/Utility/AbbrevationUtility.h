#pragma once
#include <map>
#include <string>

namespace kv::quill::corekit::utility {

// Short counter texts: 1234 becomes 1.2K, 2500000 becomes 2.5M.
class AbbrevationUtility {
public:
    AbbrevationUtility() = default;

    // One decimal below the largest step reached (K, M, B); the decimal is rounded half to even and
    // never carries into the whole part, so 1999 gives 1.9K. Below 1000 the number's own text. Worked out
    // on the decimal the float reads as, so it holds over the whole range: 2.5e12 gives 2500.0B.
    static std::string AbbreviateNumber(float number);

private:
    static const std::map<int, std::string> abbrevations;
};

}  // namespace kv::quill::corekit::utility
