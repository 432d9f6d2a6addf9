#include <gtest/gtest.h>

#include "engine/backend/sdl/FramePacer.h"
#include "engine/core/Clock.h"

using kv::engine::backend::sdl::FramePacer;

TEST(FramePacer, SleepsTheRestOfEachIntervalOnASteadySchedule) {
    FramePacer pacer(50);  // 20 000 ticks a frame
    EXPECT_EQ(pacer.intervalTicks(), 20000);
    EXPECT_EQ(pacer.DelayAfterFrame(5000), 20000);    // due at 25 000
    EXPECT_EQ(pacer.DelayAfterFrame(26000), 19000);   // woke 1 000 late: the next sleep is shorter
    EXPECT_EQ(pacer.DelayAfterFrame(60000), 5000);    // due at 65 000, not 80 000
    // Far behind: go at once and do not race to catch up.
    EXPECT_EQ(pacer.DelayAfterFrame(200000), 0);
    EXPECT_EQ(pacer.DelayAfterFrame(200000), 20000);
}

TEST(FramePacer, NoPreferenceMeansSixtyAndAChangeStartsAFreshSchedule) {
    FramePacer pacer(-1);
    EXPECT_EQ(pacer.intervalTicks(), kv::engine::kTicksPerSecond / 60);
    pacer.DelayAfterFrame(0);
    pacer.SetTargetFrameRate(100);
    EXPECT_EQ(pacer.DelayAfterFrame(50000), 10000);
}
