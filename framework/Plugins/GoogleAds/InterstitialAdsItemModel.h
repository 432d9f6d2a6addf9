#pragma once
#include "framework/Plugins/GoogleAds/AdsItemModel.h"

namespace kv::quill::corekit::plugins::googleads {

// An interstitial unit, which may show itself when loaded.
class InterstitialAdsItemModel : public AdsItemModel {
public:
    bool UseAutoShow = false;
};

}  // namespace kv::quill::corekit::plugins::googleads
