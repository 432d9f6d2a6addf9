/*
 * Checks that gathering consent returns an already completed task with the status None, whatever
 * token it is given.
 */
#include <gtest/gtest.h>

#include "engine/tasks/CancellationToken.h"
#include "framework/Plugins/GoogleAds/GoogleMobileAdsConsentController.h"

using kv::engine::tasks::CancellationToken;
using kv::engine::tasks::CancellationTokenSource;
using namespace kv::quill::corekit::plugins::googleads;

TEST(GoogleMobileAdsConsentController, GatheringAnswersNoneAtOnceEveryTime) {
    GoogleMobileAdsConsentController consent;
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    // The plain token comes again after the cancelled one, to show that a cancelled call leaves
    // nothing behind on the shared controller.
    for (const auto& token : {CancellationToken::None(), cancelled.Token(), CancellationToken::None()}) {
        auto gathering = consent.GatherConsent(token);
        ASSERT_TRUE(gathering.IsCompleted());
        EXPECT_EQ(gathering.Result(), QuillConsentStatus::None);
    }
}
