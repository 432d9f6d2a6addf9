#include "engine/backend/sdl/FramePacer.h"

#include "engine/core/Clock.h"

namespace kv::engine::backend::sdl {

void FramePacer::SetTargetFrameRate(int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultRate;
    if (rate == rate_) return;
    rate_ = rate;
    interval_ = kTicksPerSecond / rate;
    due_.reset();
}

std::int64_t FramePacer::DelayAfterFrame(std::int64_t nowTicks) {
    due_ = (due_ ? *due_ : nowTicks) + interval_;
    if (*due_ < nowTicks) due_ = nowTicks;
    return *due_ - nowTicks;
}

}  // namespace kv::engine::backend::sdl
