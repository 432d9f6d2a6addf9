#pragma once
#include <chrono>
#include <cstdint>

namespace kv::engine {

// Ticks are microseconds: integer sums, so a 0.25 s delay lands on the same frame on every machine.
constexpr std::int64_t kTicksPerSecond = 1'000'000;

inline constexpr std::int64_t SecondsToTicks(double seconds) {
    return static_cast<std::int64_t>(seconds * static_cast<double>(kTicksPerSecond) + (seconds >= 0 ? 0.5 : -0.5));
}
inline constexpr double TicksToSeconds(std::int64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

// Source of real time for the frame loop.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::int64_t NowTicks() = 0;
};

// Real time from the machine's monotonic clock; only the desktop app uses it.
class SteadyClock final : public IClock {
public:
    std::int64_t NowTicks() override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

// Time that moves only when a test says so.
class ManualClock final : public IClock {
public:
    std::int64_t NowTicks() override { return now_; }
    void Advance(std::int64_t ticks) { now_ += ticks; }
    void AdvanceSeconds(double seconds) { now_ += SecondsToTicks(seconds); }

private:
    std::int64_t now_ = 0;
};

}  // namespace kv::engine
