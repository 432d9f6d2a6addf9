/*
 * Picks between the Android test unit and the app's own for each ad format; a getter returns a
 * copy, so later changes to the ids don't reach it.
 */
#include "framework/Plugins/GoogleAds/GoogleAdsIds.h"

namespace kv::quill::corekit::plugins::googleads {

std::string GoogleAdsIds::GetBannerId(bool useTestAds) const { return useTestAds ? drdTestBannerId : drdBannerId; }

std::string GoogleAdsIds::GetInterstitialId(bool useTestAds) const {
    return useTestAds ? drdTestInterstitialId : drdInterstitialId;
}

std::string GoogleAdsIds::GetRewardedId(bool useTestAds) const {
    return useTestAds ? drdTestRewardedId : drdRewardedId;
}

}  // namespace kv::quill::corekit::plugins::googleads
