/*
 * Checks that an ad event returns its constructor values, starts with no reward earned, and lets
 * the reward flag and ad id be changed later.
 */
#include <gtest/gtest.h>

#include "framework/Plugins/GoogleAds/Events/AdsEvent.h"

using namespace kv::quill::corekit::plugins::googleads;
using events::AdsEvent;

TEST(AdsEvent, KeepsWhatItWasBuiltWith) {
    AdsEvent e(AdsType::Rewarded, "shop", 7);
    EXPECT_EQ(e.AdsType(), AdsType::Rewarded);
    EXPECT_EQ(e.From(), "shop");
    EXPECT_EQ(e.AdId(), 7);
    EXPECT_FALSE(e.IsEarnedReward());
    e.SetIsEarnedReward(true);
    e.SetAdId(9);
    EXPECT_TRUE(e.IsEarnedReward());
    EXPECT_EQ(e.AdId(), 9);
}
