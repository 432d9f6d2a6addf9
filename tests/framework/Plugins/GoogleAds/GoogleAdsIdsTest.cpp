/*
 * Checks how ad unit ids are chosen: test mode returns a fixed sample unit and normal mode returns
 * the id stored in the object. A second test checks the form of the sample constants.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "framework/Plugins/GoogleAds/GoogleAdsIds.h"

using kv::quill::corekit::plugins::googleads::GoogleAdsIds;

TEST(GoogleAdsIds, TestModeChoosesTheAndroidSampleUnitsElseTheAppsOwn) {
    // Pairs a getter with the field it should read, through member pointers, so one loop covers
    // all three kinds.
    struct Case {
        const char* kind;
        std::string (GoogleAdsIds::*get)(bool) const;
        std::string GoogleAdsIds::*own;
        const char* sample;
    };
    const Case cases[] = {
        {"banner", &GoogleAdsIds::GetBannerId, &GoogleAdsIds::drdBannerId, "ca-app-pub-3940256099942544/6300978111"},
        {"interstitial", &GoogleAdsIds::GetInterstitialId, &GoogleAdsIds::drdInterstitialId,
         "ca-app-pub-3940256099942544/1033173712"},
        {"rewarded", &GoogleAdsIds::GetRewardedId, &GoogleAdsIds::drdRewardedId,
         "ca-app-pub-3940256099942544/5224354917"},
    };
    for (const auto& c : cases) {
        GoogleAdsIds ids;
        // Marker values: a getter that read an iOS field by mistake would return "ios" and fail.
        ids.iosBannerId = ids.iosInterstitialId = ids.iosRewardedId = "ios";
        EXPECT_EQ((ids.*c.get)(true), c.sample) << c.kind;
        EXPECT_EQ((ids.*c.get)(false), "") << c.kind;  // an empty own id is still the answer
        // With an own id set, test mode must still return the sample.
        ids.*c.own = "ca-app-pub-1111111111111111/2222222222";
        EXPECT_EQ((ids.*c.get)(true), c.sample) << c.kind;
        EXPECT_EQ((ids.*c.get)(false), "ca-app-pub-1111111111111111/2222222222") << c.kind;
    }
}

TEST(GoogleAdsIds, SampleUnitsHaveTheAdUnitForm) {
    const std::regex form(R"(ca-app-pub-\d+/\d+)");
    const char* samples[] = {GoogleAdsIds::drdTestBannerId,      GoogleAdsIds::drdTestInterstitialId,
                             GoogleAdsIds::drdTestRewardedId,    GoogleAdsIds::iosTestBannerId,
                             GoogleAdsIds::iosTestInterstitialId, GoogleAdsIds::iosTestRewardedId};
    // regex_match needs the whole string to fit, so stray characters before or after the id fail
    // too.
    for (const char* id : samples) EXPECT_TRUE(std::regex_match(id, form)) << id;
    // The iOS values are compared here because the getters above return only the Android ones.
    EXPECT_STREQ(GoogleAdsIds::iosTestBannerId, "ca-app-pub-3940256099942544/2934735716");
    EXPECT_STREQ(GoogleAdsIds::iosTestInterstitialId, "ca-app-pub-3940256099942544/4411468910");
    EXPECT_STREQ(GoogleAdsIds::iosTestRewardedId, "ca-app-pub-3940256099942544/1712485313");
}
