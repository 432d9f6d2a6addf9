/*
 * Answers a consent request through a coroutine that awaits nothing and returns one status shared
 * by all instances of the controller.
 */
#include "framework/Plugins/GoogleAds/GoogleMobileAdsConsentController.h"

namespace kv::quill::corekit::plugins::googleads {

QuillConsentStatus GoogleMobileAdsConsentController::_initializeResult = QuillConsentStatus::None;

engine::tasks::Task<QuillConsentStatus> GoogleMobileAdsConsentController::GatherConsent(
    engine::tasks::CancellationToken) {
    co_return _initializeResult;
}

}  // namespace kv::quill::corekit::plugins::googleads
