/*
 * Checks the ads controller's defaults, its immediate answers and its subscription to ad requests.
 * The subscription is tested twice: by calling Construct directly with a recording subscriber,
 * which shows the key used and when it ends, and inside a real scope with a real broker, which
 * shows that a banner request triggers no further event. Dispose ends what Construct began.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/messaging/MessageBroker.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/Plugins/GoogleAds/Events/AdsEvent.h"
#include "framework/Plugins/GoogleAds/QuillGoogleAdsController.h"
#include "support/framework/ScopeWorld.h"

using namespace kv::quill::corekit::plugins::googleads;
using events::AdsEvent;
using events::AdsEventPtr;
using events::AdsEventStatus;
using kv::engine::tasks::CancellationTokenSource;
using kv::testing::ScopeWorld;

namespace {

using AdsBroker = kv::engine::messaging::KeyedMessageBroker<AdsEventStatus, AdsEventPtr>;

// The scope test subscribes to each key listed here, so a status left out would go unheard and its
// events unnoticed.
const AdsEventStatus kAllKeys[] = {
    AdsEventStatus::Request,          AdsEventStatus::ResponseOpened,   AdsEventStatus::ResponseClosed,
    AdsEventStatus::ResponseEarnReward, AdsEventStatus::ResponseShowFail, AdsEventStatus::ResponseLoadFail,
    AdsEventStatus::NotReadyYet,      AdsEventStatus::NotRequestedYet,
};

// A subscriber that records what is subscribed under which key and whether it was ended.
class RecordingSubscriber final : public QuillGoogleAdsController::AdsSubscriber {
public:
    // The handler is dropped, so this fake can show that a subscription exists but cannot deliver
    // a message.
    kv::engine::Disposable Subscribe(const AdsEventStatus& key, std::function<void(const AdsEventPtr&)>) override {
        keys.push_back(key);
        // Shared between the list and the returned disposable, so the flag stays readable
        // whichever of them goes first.
        auto ended = std::make_shared<bool>(false);
        endedFlags.push_back(ended);
        return kv::engine::MakeDisposable([ended] { *ended = true; });
    }
    std::vector<AdsEventStatus> keys;
    std::vector<std::shared_ptr<bool>> endedFlags;
};

}  // namespace

TEST(QuillGoogleAdsController, StartsWithTheAppDefaults) {
    const QuillGoogleAdsController c;
    EXPECT_TRUE(c.useConsent());
    EXPECT_FALSE(c.useTestAds());
    EXPECT_TRUE(c.useBanner());
    EXPECT_EQ(c.bannerReloadMinutes(), 5);
    EXPECT_TRUE(c.useInterstitial());
    EXPECT_EQ(c.interstitialDurationSeconds(), 45);
    EXPECT_FALSE(c.interstitialAutoShow());
    EXPECT_FALSE(c.useRewarded());
    EXPECT_EQ(c.testDeviceIdIOS(), "");
    EXPECT_EQ(c.testDeviceIdDRD(), "");
}

TEST(QuillGoogleAdsController, AnswersAtOnceThatAllIsWellAndNothingIsReady) {
    QuillGoogleAdsController c;
    // Success is reported even before Initialize has been called.
    EXPECT_EQ(c.InitializeResult(), QuillInitializeStatus::Success);
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    // A cancelled token changes neither the completion nor the reported result.
    for (const auto& token : {kv::engine::tasks::CancellationToken::None(), cancelled.Token()}) {
        auto start = c.Initialize(token);
        EXPECT_TRUE(start.IsCompleted());
        EXPECT_FALSE(start.IsFaulted());
        EXPECT_EQ(c.InitializeResult(), QuillInitializeStatus::Success);
    }
    // Called on the class and not on c, so the answers do not depend on a particular controller.
    EXPECT_FALSE(QuillGoogleAdsController::IsInterstitialAdReady());
    EXPECT_FALSE(QuillGoogleAdsController::IsRewardedAdReady());
}

TEST(QuillGoogleAdsController, ListensForRequestsFromInjectionUntilDisposed) {
    RecordingSubscriber subscriber;
    AdsBroker publisher;
    QuillGoogleAdsController c;
    // Called by hand in place of the container, which lets the test pass its own subscriber.
    c.Construct(subscriber, publisher);
    // An assertion that stops the test, because endedFlags[0] is read next and needs at least one
    // entry.
    ASSERT_EQ(subscriber.keys, std::vector<AdsEventStatus>{AdsEventStatus::Request});
    EXPECT_FALSE(*subscriber.endedFlags[0]);
    c.Dispose();
    EXPECT_TRUE(*subscriber.endedFlags[0]);
    c.Dispose();  // harmless twice

    // A copy carries the settings but not the subscription.
    c.SetUseTestAds(true);
    c.googleAdsIds().drdBannerId = "mine";
    const QuillGoogleAdsController copy(c);
    EXPECT_TRUE(copy.useTestAds());
    EXPECT_EQ(copy.googleAdsIds().drdBannerId, "mine");
    // Still the one entry from Construct: copying did not subscribe again.
    EXPECT_EQ(subscriber.keys.size(), 1u);
}

TEST(QuillGoogleAdsController, ABannerRequestInAScopeChangesNothingAndPublishesNothing) {
    ScopeWorld w;
    auto& holder = w.scene.CreateObject("ads");
    auto& controller = holder.AddComponent<QuillGoogleAdsController>();
    // The existing component is registered, so injection during Build subscribes this very
    // controller to the scope's broker.
    w.Build([&controller](kv::engine::di::ContainerBuilder& b, const auto&) { b.RegisterComponent(controller); });
    auto broker = w.Resolve<AdsBroker>();

    // An entry appears only when a key is first heard, so comparing the whole map also proves the
    // other keys stayed silent.
    std::map<AdsEventStatus, int> heard;
    std::vector<kv::engine::Disposable> subscriptions;
    for (const auto key : kAllKeys)
        subscriptions.push_back(broker->Subscribe(key, [&heard, key](const AdsEventPtr&) { ++heard[key]; }));

    // Shared with the broker, so the checks below would see a change a handler made to the event.
    const auto request = std::make_shared<AdsEvent>(AdsType::Banner, "", -1);
    broker->Publish(AdsEventStatus::Request, request);
    // Gives work put off to a later frame a chance to publish before the map is compared.
    w.Step();

    EXPECT_EQ(heard, (std::map<AdsEventStatus, int>{{AdsEventStatus::Request, 1}}));  // only the test's own handler
    EXPECT_EQ(request->AdsType(), AdsType::Banner);
    EXPECT_EQ(request->From(), "");
    EXPECT_EQ(request->AdId(), -1);
    EXPECT_FALSE(request->IsEarnedReward());
    EXPECT_EQ(controller.InitializeResult(), QuillInitializeStatus::Success);
    // The handlers refer to the local map, so they are removed before it goes out of scope.
    for (auto& s : subscriptions) s->Dispose();
}
