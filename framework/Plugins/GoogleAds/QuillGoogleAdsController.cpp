/*
 * Holds the ads settings and keeps one subscription to ad requests on the broker. Construct stores
 * both broker ends and subscribes; Dispose, also reached through OnDestroy, ends the subscription.
 * Initialize does no work and hands back a completed task.
 */
#include "framework/Plugins/GoogleAds/QuillGoogleAdsController.h"

#include "engine/messaging/DisposableBag.h"
#include "engine/tasks/TaskUtils.h"

namespace kv::quill::corekit::plugins::googleads {

// The subscription and both broker pointers are left out and start null, so destroying a copy
// can't end the original's subscription.
QuillGoogleAdsController::QuillGoogleAdsController(const QuillGoogleAdsController& other)
    : engine::ComponentT<QuillGoogleAdsController>(other),
      engine::IDisposable(),
      _useConsent(other._useConsent),
      _useTestAds(other._useTestAds),
      _useBanner(other._useBanner),
      _bannerReloadMinutes(other._bannerReloadMinutes),
      _useInterstitial(other._useInterstitial),
      _interstitialDurationSeconds(other._interstitialDurationSeconds),
      _interstitialAutoShow(other._interstitialAutoShow),
      _useRewarded(other._useRewarded),
      _testDeviceIdIOS(other._testDeviceIdIOS),
      _testDeviceIdDRD(other._testDeviceIdDRD),
      _googleAdsIds(other._googleAdsIds) {}

void QuillGoogleAdsController::Construct(AdsSubscriber& adsEventSubscriber, AdsPublisher& adsEventPublisher) {
    _adsEventSubscriber = &adsEventSubscriber;
    _adsEventPublisher = &adsEventPublisher;
    AddSubscriptions();
}

void QuillGoogleAdsController::AddSubscriptions() {
    // With no SDK there is nothing to load or show, so a request is taken and dropped.
    engine::messaging::DisposableBagBuilder bag;
    bag.Add(_adsEventSubscriber->Subscribe(events::AdsEventStatus::Request, [](const events::AdsEventPtr&) {}));
    // A repeated Construct ends the earlier subscription here, so handlers don't pile up.
    if (_subscription) _subscription->Dispose();
    _subscription = bag.Build();
}

void QuillGoogleAdsController::Dispose() {
    // The member is emptied before the call, so a repeated or nested Dispose finds null and does
    // nothing.
    if (auto subscription = std::exchange(_subscription, nullptr)) subscription->Dispose();
}

engine::tasks::Task<> QuillGoogleAdsController::Initialize(engine::tasks::CancellationToken) {
    return engine::tasks::CompletedTask();
}

}  // namespace kv::quill::corekit::plugins::googleads
