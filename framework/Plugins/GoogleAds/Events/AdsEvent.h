/*
 * Describes what happened to an ad by its kind, a source string, an id and a reward flag. Kind and
 * source stay as constructed, while the id and flag can change later, and each holder of the
 * shared pointer sees that change.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Plugins/GoogleAds/AdsType.h"
#include "framework/Plugins/GoogleAds/Events/AdsEventStatus.h"

namespace kv::quill::corekit::plugins::googleads::events {

// The one ads message; a reference message, passed as a shared pointer.
class AdsEvent {
public:
    AdsEvent(googleads::AdsType adsType, std::string from, std::int32_t adId)
        : adsType_(adsType), from_(std::move(from)), adId_(adId) {}

    googleads::AdsType AdsType() const { return adsType_; }
    const std::string& From() const { return from_; }
    std::int32_t AdId() const { return adId_; }
    void SetAdId(std::int32_t id) { adId_ = id; }
    bool IsEarnedReward() const { return isEarnedReward_; }
    void SetIsEarnedReward(bool earned) { isEarnedReward_ = earned; }

private:
    googleads::AdsType adsType_;
    std::string from_;
    std::int32_t adId_ = -1;
    // The constructor takes no value for this, so set it before sending or receivers read false.
    bool isEarnedReward_ = false;
};

using AdsEventPtr = std::shared_ptr<AdsEvent>;

}  // namespace kv::quill::corekit::plugins::googleads::events
