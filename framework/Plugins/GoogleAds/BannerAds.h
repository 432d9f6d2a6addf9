#pragma once

namespace kv::quill::corekit::plugins::googleads {

// Where the banner ad view goes once an ads SDK exists on the platform.
class BannerAds {
public:
    BannerAds() = default;
};

}  // namespace kv::quill::corekit::plugins::googleads
