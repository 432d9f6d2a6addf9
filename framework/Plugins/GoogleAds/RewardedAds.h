#pragma once

namespace kv::quill::corekit::plugins::googleads {

// Where the rewarded ad view goes once an ads SDK exists on the platform.
class RewardedAds {
public:
    RewardedAds() = default;
};

}  // namespace kv::quill::corekit::plugins::googleads
