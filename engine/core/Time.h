#pragma once
#include <cstdint>

#include "engine/core/Clock.h"

namespace kv::engine {

// The two clocks of the frame loop: real time, and game time scaled by the global time scale.
class Time {
public:
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Game time (scaled) of the current frame and since start, in seconds.
    float deltaTime() const { return static_cast<float>(TicksToSeconds(gameDelta_)); }
    double time() const { return TicksToSeconds(gameTicks_); }
    // Real time (unscaled).
    float unscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(realDelta_)); }
    double realtimeSinceStartup() const { return TicksToSeconds(realTicks_); }

    std::int64_t gameTicks() const { return gameTicks_; }
    std::int64_t realTicks() const { return realTicks_; }
    std::int64_t gameDeltaTicks() const { return gameDelta_; }
    std::int64_t realDeltaTicks() const { return realDelta_; }
    std::int64_t frameCount() const { return frames_; }

    // Moves both clocks by one frame of real time.
    void Advance(std::int64_t realDeltaTicks);

private:
    float timeScale_ = 1.0f;
    std::int64_t realTicks_ = 0, gameTicks_ = 0;
    std::int64_t realDelta_ = 0, gameDelta_ = 0;
    std::int64_t frames_ = 0;
    double gameRemainder_ = 0.0;
};

}  // namespace kv::engine
