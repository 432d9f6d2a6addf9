/*
 * Checks the ease curves as plain functions of a time from 0 to 1, with no scene or tween
 * involved: end values first, then sampled points, then a fine sweep for overshoot and range.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace kv::engine::tween;

TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : {Ease::Linear, Ease::InOutQuad, Ease::OutBack, Ease::OutBounce}) {
        SCOPED_TRACE(static_cast<int>(e));
        // These comparisons are exact, with no tolerance, and times outside 0 to 1 hold the nearer
        // end value.
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
        EXPECT_LT(EvaluateEase(e, 0.01f), 0.1f);
    }
}

TEST(Ease, CurveValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In-out-quad at 0.25 gives 2 * 0.25 * 0.25 = 0.125, and at 0.75 it mirrors that to 1 - 0.125
    // = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::Linear, 0.25f, 0.25f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, OutBackOvershootsThenSettlesAndOutBounceNeverLeavesTheRange) {
    float backPeak = 0.0f, bounceMin = 1.0f, bounceMax = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        // Dividing the integer index keeps rounding errors from adding up, so the last sample is
        // exactly 1.
        const float t = static_cast<float>(i) / 1000.0f;
        backPeak = std::max(backPeak, EvaluateEase(Ease::OutBack, t));
        bounceMin = std::min(bounceMin, EvaluateEase(Ease::OutBounce, t));
        bounceMax = std::max(bounceMax, EvaluateEase(Ease::OutBounce, t));
    }
    EXPECT_GT(backPeak, 1.09f);
    EXPECT_LT(backPeak, 1.11f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.99f), 1.0f);  // it comes back down onto 1 from above
    EXPECT_GE(bounceMin, 0.0f);
    EXPECT_LE(bounceMax, 1.0f);
}
