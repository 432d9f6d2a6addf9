#pragma once
#include <string>

#include "framework/Plugins/GoogleAds/AdsType.h"

namespace kv::quill::corekit::plugins::googleads {

// The settings of one ad unit.
class AdsItemModel {
public:
    AdsItemModel() = default;
    virtual ~AdsItemModel() = default;

    googleads::AdsType AdsType = googleads::AdsType::Banner;
    // The ad-unit id.
    std::string AdsId;
    int Duration = 0;
};

}  // namespace kv::quill::corekit::plugins::googleads
