#pragma once
#include <cstdint>

namespace kv::quill::corekit::plugins::googleads::events {

// Keys of the ads broker: a request, and the answers an ad view can give.
enum class AdsEventStatus : std::int32_t {
    Request = 0,
    ResponseOpened = 1,
    ResponseClosed = 2,
    ResponseEarnReward = 3,
    ResponseShowFail = 4,
    ResponseLoadFail = 5,
    NotReadyYet = 6,
    NotRequestedYet = 7,
};

}  // namespace kv::quill::corekit::plugins::googleads::events
