#pragma once
#include <limits>

namespace kv::quill::corekit::utility {

// Integer sums that stop at the ends of int instead of overflowing: stored counters (a level, a coin
// total) may hold anything a damaged store left, and one more win must not wrap them round.
class SaturatingMath {
public:
    SaturatingMath() = delete;

    static constexpr int Add(int a, int b) {
        const long long sum = static_cast<long long>(a) + b;
        if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(sum);
    }
};

}  // namespace kv::quill::corekit::utility
