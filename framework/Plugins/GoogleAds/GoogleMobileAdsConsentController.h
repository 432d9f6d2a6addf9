#pragma once
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/Plugins/GoogleAds/QuillConsentStatus.h"

namespace kv::quill::corekit::plugins::googleads {

// The face to a consent SDK. None exists on this platform, so gathering answers at once with the
// stored status, which stays None for the life of the app.
class GoogleMobileAdsConsentController {
public:
    GoogleMobileAdsConsentController() = default;

    // Already finished when it returns, with None; the token is not looked at.
    engine::tasks::Task<QuillConsentStatus> GatherConsent(engine::tasks::CancellationToken cancellation);

private:
    static QuillConsentStatus _initializeResult;
};

}  // namespace kv::quill::corekit::plugins::googleads
