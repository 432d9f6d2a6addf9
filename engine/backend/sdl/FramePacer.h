#pragma once
#include <cstdint>
#include <optional>

namespace kv::engine::backend::sdl {

// Spaces frames at a target rate: after each frame it says how long to sleep before the next one, on a
// schedule that absorbs the sleep's own overshoot. A run that falls behind starts the next frame at once
// and does not race to catch up.
class FramePacer {
public:
    static constexpr int kDefaultRate = 60;

    // A rate of 0 or less (no preference) paces at the default 60.
    explicit FramePacer(int targetFrameRate = kDefaultRate) { SetTargetFrameRate(targetFrameRate); }

    void SetTargetFrameRate(int targetFrameRate);
    std::int64_t intervalTicks() const { return interval_; }

    // Ticks to wait, given the clock when a frame has just finished.
    std::int64_t DelayAfterFrame(std::int64_t nowTicks);

private:
    int rate_ = 0;
    std::int64_t interval_ = 0;
    std::optional<std::int64_t> due_;
};

}  // namespace kv::engine::backend::sdl
