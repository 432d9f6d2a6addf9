#pragma once
#include <cstdint>

namespace kv::quill::corekit::plugins::googleads {

// The kinds of ad.
enum class AdsType : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

}  // namespace kv::quill::corekit::plugins::googleads
