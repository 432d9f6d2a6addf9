#pragma once

namespace kv::quill::corekit::plugins::googleads {

// Where the interstitial ad view goes once an ads SDK exists on the platform.
class InterstitialAds {
public:
    InterstitialAds() = default;
};

}  // namespace kv::quill::corekit::plugins::googleads
