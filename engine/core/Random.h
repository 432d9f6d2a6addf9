#pragma once
#include <cstdint>

namespace kv::engine {

// The engine's random generator: xoshiro128** seeded through splitmix64, with our own range mapping,
// so the same seed gives the same draws with every compiler and standard library.
class Random {
public:
    explicit Random(std::uint32_t seed = 0x2545F491u);

    // The one documented global generator the game draws from.
    static Random& Global();

    void InitState(std::int32_t seed);
    std::uint32_t NextUInt();

    // [min, max): the upper bound is excluded; min when the range is empty.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // [min, max]: both bounds can come out.
    float Range(float min, float max);
    // [0, 1], both included.
    float Value();

private:
    std::uint32_t s_[4];
};

}  // namespace kv::engine
