#pragma once
#include <cstdint>
#include <optional>

namespace kv::engine::backend::sdl {

// Spaces frames at a target rate: after each frame it says how long to sleep before the next one, on a
// schedule that absorbs the sleep's own overshoot. A run that falls behind starts the next frame at once
// and does not race to catch up, so a slow frame never costs a second one.
//
// Where presenting waits for the display (a swap interval), a frame shown that way needs no sleep of its
// own and the schedule starts again from it; should presents come back much sooner than the interval
// several times running, the display is taken not to wait after all and the pacer keeps the time itself.
class FramePacer {
public:
    static constexpr int kDefaultRate = 60;
    // Presents in a row that return in under half an interval before the display is no longer trusted.
    static constexpr int kEarlyPresents = 3;

    // A rate of 0 or less (no preference) paces at the default 60.
    explicit FramePacer(int targetFrameRate = kDefaultRate) { SetTargetFrameRate(targetFrameRate); }

    void SetTargetFrameRate(int targetFrameRate);
    std::int64_t intervalTicks() const { return interval_; }
    // Whether presents that wait for the display still pace the frames.
    bool displayPaces() const { return displayPaces_; }

    // Ticks to wait, given the clock when a frame has just finished; waitedForDisplay when the frame was
    // presented through a swap that waits for the display.
    std::int64_t DelayAfterFrame(std::int64_t nowTicks, bool waitedForDisplay = false);

private:
    int rate_ = 0;
    std::int64_t interval_ = 0;
    std::optional<std::int64_t> due_;
    bool displayPaces_ = true;
    std::optional<std::int64_t> lastPresent_;
    int earlyPresents_ = 0;
};

}  // namespace kv::engine::backend::sdl
