/*
 * Expands a 32-bit seed into four words of state and derives integer and float draws from them.
 * The other draws all go through NextUInt, so the order of calls decides the results.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace kv::engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Random(std::uint32_t seed) { InitState(static_cast<std::int32_t>(seed)); }

Random& Random::Global() {
    static Random instance;
    return instance;
}

void Random::InitState(std::int32_t seed) {
    // Going through uint32_t stops sign extension: seed -1 becomes 0xFFFFFFFF.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero under xor, shift and rotate, and every draw would be 0.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    // Returns without drawing, so an empty range does not advance the sequence.
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Takes the high half of a 64-bit product: with span 10, a draw of 0x80000000 gives 5.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float Random::Value() {
    // 24 bits map exactly onto float's mantissa; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float v = Value();
    // The top draw is the upper bound itself: min + (max - min) * 1 can round short of it.
    if (v >= 1.0f) return max;
    const float r = min + (max - min) * v;
    // std::clamp needs its bounds in order, so reversed ones are swapped.
    return min <= max ? std::clamp(r, min, max) : std::clamp(r, max, min);
}

}  // namespace kv::engine
