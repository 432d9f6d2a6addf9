#pragma once
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Disposable.h"
#include "engine/messaging/IPublisher.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "framework/Plugins/GoogleAds/Events/AdsEvent.h"
#include "framework/Plugins/GoogleAds/Events/AdsEventStatus.h"
#include "framework/Plugins/GoogleAds/GoogleAdsIds.h"
#include "framework/Plugins/GoogleAds/QuillInitializeStatus.h"

namespace kv::quill::corekit::plugins::googleads {

// The app's ads settings and its face to an ads SDK. No ads SDK exists on this platform, so every
// operation answers at once: start-up succeeds, no ad is ever ready, and ad requests are taken and ignored.
class QuillGoogleAdsController final : public engine::ComponentT<QuillGoogleAdsController>, public engine::IDisposable {
public:
    using AdsSubscriber = engine::messaging::IKeyedSubscriber<events::AdsEventStatus, events::AdsEventPtr>;
    using AdsPublisher = engine::messaging::IKeyedPublisher<events::AdsEventStatus, events::AdsEventPtr>;

    QuillGoogleAdsController() = default;
    // A copy takes the settings only; it subscribes when it is injected itself.
    QuillGoogleAdsController(const QuillGoogleAdsController& other);

    // Keeps the ads broker and listens for ad requests until Dispose.
    void Construct(AdsSubscriber& adsEventSubscriber, AdsPublisher& adsEventPublisher);
    // Ends the request subscription; harmless twice.
    void Dispose() override;

    QuillInitializeStatus InitializeResult() const { return QuillInitializeStatus::Success; }
    static bool IsInterstitialAdReady() { return false; }
    static bool IsRewardedAdReady() { return false; }
    // Already finished when it returns; the token is not looked at.
    engine::tasks::Task<> Initialize(engine::tasks::CancellationToken cancellation);

    // Settings, as the scene sets them.
    bool useConsent() const { return _useConsent; }
    void SetUseConsent(bool on) { _useConsent = on; }
    bool useTestAds() const { return _useTestAds; }
    void SetUseTestAds(bool on) { _useTestAds = on; }
    bool useBanner() const { return _useBanner; }
    void SetUseBanner(bool on) { _useBanner = on; }
    int bannerReloadMinutes() const { return _bannerReloadMinutes; }
    void SetBannerReloadMinutes(int minutes) { _bannerReloadMinutes = minutes; }
    bool useInterstitial() const { return _useInterstitial; }
    void SetUseInterstitial(bool on) { _useInterstitial = on; }
    int interstitialDurationSeconds() const { return _interstitialDurationSeconds; }
    void SetInterstitialDurationSeconds(int seconds) { _interstitialDurationSeconds = seconds; }
    bool interstitialAutoShow() const { return _interstitialAutoShow; }
    void SetInterstitialAutoShow(bool on) { _interstitialAutoShow = on; }
    bool useRewarded() const { return _useRewarded; }
    void SetUseRewarded(bool on) { _useRewarded = on; }
    // The developer's test phones for the consent SDK's debug list; copy the iOS one from the iOS build log.
    const std::string& testDeviceIdIOS() const { return _testDeviceIdIOS; }
    void SetTestDeviceIdIOS(std::string id) { _testDeviceIdIOS = std::move(id); }
    const std::string& testDeviceIdDRD() const { return _testDeviceIdDRD; }
    void SetTestDeviceIdDRD(std::string id) { _testDeviceIdDRD = std::move(id); }
    GoogleAdsIds& googleAdsIds() { return _googleAdsIds; }
    const GoogleAdsIds& googleAdsIds() const { return _googleAdsIds; }

protected:
    void OnDestroy() override { Dispose(); }

private:
    void AddSubscriptions();

    bool _useConsent = true;
    bool _useTestAds = false;
    bool _useBanner = true;
    int _bannerReloadMinutes = 5;
    bool _useInterstitial = true;
    int _interstitialDurationSeconds = 45;
    bool _interstitialAutoShow = false;
    bool _useRewarded = false;
    std::string _testDeviceIdIOS;
    std::string _testDeviceIdDRD;
    GoogleAdsIds _googleAdsIds;

    engine::Disposable _subscription;
    AdsSubscriber* _adsEventSubscriber = nullptr;
    AdsPublisher* _adsEventPublisher = nullptr;
};

}  // namespace kv::quill::corekit::plugins::googleads
