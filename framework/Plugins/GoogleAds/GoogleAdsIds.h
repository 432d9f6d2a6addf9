#pragma once
#include <string>

namespace kv::quill::corekit::plugins::googleads {

// The ad-unit ids of the app per platform, set in the scene, and the SDK's published sample units,
// which always serve test ads. Only the Android ids are chosen; the iOS ones are kept for that build.
class GoogleAdsIds {
public:
    std::string drdBannerId;
    std::string drdInterstitialId;
    std::string drdRewardedId;

    std::string iosBannerId;
    std::string iosInterstitialId;
    std::string iosRewardedId;

    static constexpr const char* drdTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* drdTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* drdTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* iosTestBannerId = "ca-app-pub-3940256099942544/2934735716";
    static constexpr const char* iosTestInterstitialId = "ca-app-pub-3940256099942544/4411468910";
    static constexpr const char* iosTestRewardedId = "ca-app-pub-3940256099942544/1712485313";

    // The Android test unit when useTestAds is on, else the app's own Android unit (even when empty).
    std::string GetBannerId(bool useTestAds) const;
    std::string GetInterstitialId(bool useTestAds) const;
    std::string GetRewardedId(bool useTestAds) const;
};

}  // namespace kv::quill::corekit::plugins::googleads
