/*
 * Keeps a running deadline that moves on by one interval per frame, so an overlong sleep shortens
 * the next wait.
 */
#include "engine/backend/sdl/FramePacer.h"

#include "engine/core/Clock.h"

namespace kv::engine::backend::sdl {

void FramePacer::SetTargetFrameRate(int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultRate;
    if (rate == rate_) return;
    rate_ = rate;
    interval_ = kTicksPerSecond / rate;
    // The old deadline was spaced by the old interval, so the schedule restarts at the next frame.
    due_.reset();
}

std::int64_t FramePacer::DelayAfterFrame(std::int64_t nowTicks, bool waitedForDisplay) {
    if (waitedForDisplay && displayPaces_) {
        if (lastPresent_ && nowTicks - *lastPresent_ < interval_ / 2) {
            if (++earlyPresents_ >= kEarlyPresents) displayPaces_ = false;
        } else {
            earlyPresents_ = 0;
        }
        lastPresent_ = nowTicks;
        if (displayPaces_) {
            due_ = nowTicks;
            return 0;
        }
    } else {
        lastPresent_.reset();
    }
    due_ = (due_ ? *due_ : nowTicks) + interval_;
    // With an interval of 16, a deadline of 100 and now at 120, 116 is already past: it becomes
    // 120 and the wait is 0.
    if (*due_ < nowTicks) due_ = nowTicks;
    return *due_ - nowTicks;
}

}  // namespace kv::engine::backend::sdl
