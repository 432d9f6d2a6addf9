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

// Presents that wait for the display pace the frames themselves: no sleep after one, and the schedule
// starts again from it. Presents that keep coming back early mean the display does not wait after all.
TEST(FramePacer, APresentThatWaitsForTheDisplayNeedsNoSleepUnlessItComesBackEarly) {
    FramePacer pacer(50);  // 20 000 ticks a frame
    EXPECT_EQ(pacer.DelayAfterFrame(20000, true), 0);
    EXPECT_EQ(pacer.DelayAfterFrame(40000, true), 0);
    // A frame with nothing to show sleeps on the schedule the last present began.
    EXPECT_EQ(pacer.DelayAfterFrame(45000), 15000);
    EXPECT_TRUE(pacer.displayPaces());

    // Three presents in a row back in under half a frame: the pacer keeps the time from then on.
    pacer.DelayAfterFrame(100000, true);
    pacer.DelayAfterFrame(101000, true);
    pacer.DelayAfterFrame(102000, true);
    EXPECT_EQ(pacer.DelayAfterFrame(103000, true), 19000);
    EXPECT_FALSE(pacer.displayPaces());
}
