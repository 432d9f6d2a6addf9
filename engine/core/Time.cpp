#include "engine/core/Time.h"

#include <cmath>

namespace kv::engine {

void Time::Advance(std::int64_t realDeltaTicks) {
    if (realDeltaTicks < 0) realDeltaTicks = 0;
    realDelta_ = realDeltaTicks;
    realTicks_ += realDeltaTicks;
    // Keep the rounding remainder so game time never drifts from real time x scale.
    const double scaled = static_cast<double>(realDeltaTicks) * static_cast<double>(timeScale_) + gameRemainder_;
    const double whole = std::floor(scaled + 1e-9);
    gameRemainder_ = scaled - whole;
    gameDelta_ = static_cast<std::int64_t>(whole);
    gameTicks_ += gameDelta_;
    ++frames_;
}

}  // namespace kv::engine
