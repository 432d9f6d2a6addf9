/*
 * Checks that the tracking request comes back already completed and without a fault, whatever the
 * state of the token passed in.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tasks/CancellationToken.h"
#include "framework/Plugins/ATTAuth/QUILL_ATTAuth_Manager.h"

using kv::engine::tasks::CancellationToken;
using kv::engine::tasks::CancellationTokenSource;
using kv::quill::corekit::plugins::attauth::QUILL_ATTAuth_Manager;

TEST(QUILL_ATTAuth_Manager, TheTrackingRequestCompletesAtOnce) {
    kv::engine::Scene scene;
    auto& manager = scene.CreateObject("tracking").AddComponent<QUILL_ATTAuth_Manager>();
    CancellationTokenSource cancelled;
    // Cancelled before the call, so the second round shows that even a token cancelled beforehand
    // neither faults the request nor leaves it pending.
    cancelled.Cancel();
    for (const auto& token : {CancellationToken::None(), cancelled.Token()}) {
        auto request = manager.Initialize(token);
        EXPECT_TRUE(request.IsCompleted());
        EXPECT_FALSE(request.IsFaulted());
    }
}
