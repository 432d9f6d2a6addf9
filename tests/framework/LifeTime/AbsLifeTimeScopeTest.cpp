/*
 * Builds one lifetime scope in a test world and checks what configuring it leaves behind. The
 * engine settings are read first. Then brokers are resolved from the container and compared by
 * pointer, to show that they share one options object and that both messaging interfaces lead to
 * one broker. The lambda given to Build stands for a derived scope adding its own message type.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/messaging/BrokerRegistration.h"
#include "framework/Core/Events/AppReadyEvent.h"
#include "framework/Menu/MenuFactoryService.h"
#include "framework/Plugins/GoogleAds/Events/AdsEvent.h"
#include "framework/Spawner/ObjectSpawnService.h"
#include "support/LogCapture.h"
#include "support/framework/ScopeWorld.h"

using namespace kv::engine;
using namespace kv::quill::corekit;
using kv::testing::ScopeWorld;

namespace {
struct GameMessage {
    int value = 0;
};
}  // namespace

TEST(AbsLifeTimeScope, ConfigureSetsUpTheEngineAndTheFrameworkBrokers) {
    kv::testing::LogCapture restoreLog;
    // Switched on beforehand, so that the false reading after Build can only come from configuring
    // the scope.
    Log::SetEnabled(true);
    ScopeWorld w;
    auto& scope = w.Build([](di::ContainerBuilder& b, const auto& relay) {
        messaging::RegisterMessageBroker<GameMessage>(b, relay);
    });
    EXPECT_FALSE(Log::Enabled());
    EXPECT_EQ(w.scene.app().targetFrameRate(), 60);

    // One options object for every broker, the framework's and the derived scope's.
    const auto relay = scope.relay();
    // Stops the test on null, since the equality checks below would also pass with null on both
    // sides.
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(w.Resolve<messaging::MessageBrokerOptions>(), relay);
    EXPECT_EQ(w.Resolve<messaging::MessageBroker<core::events::AppReadyEvent>>()->options(), relay);
    namespace ads = plugins::googleads::events;
    EXPECT_EQ((w.Resolve<messaging::KeyedMessageBroker<ads::AdsEventStatus, ads::AdsEventPtr>>()->options()), relay);
    EXPECT_EQ(w.Resolve<messaging::MessageBroker<GameMessage>>()->options(), relay);

    // Publisher and subscriber of one message reach the same broker.
    using Broker = messaging::MessageBroker<core::events::AppReadyEvent>;
    auto broker = w.Resolve<Broker>();
    // The cast gives the address of the broker's publisher part, the one the interface pointer
    // holds.
    EXPECT_EQ(w.Resolve<messaging::IPublisher<core::events::AppReadyEvent>>().get(),
              static_cast<messaging::IPublisher<core::events::AppReadyEvent>*>(broker.get()));
    EXPECT_EQ(w.Resolve<messaging::ISubscriber<core::events::AppReadyEvent>>().get(),
              static_cast<messaging::ISubscriber<core::events::AppReadyEvent>*>(broker.get()));

    // Both results are alive during the comparison, so equal pointers mean one shared instance.
    EXPECT_EQ(w.Resolve<menu::MenuFactoryService>(), w.Resolve<menu::MenuFactoryService>());
    EXPECT_EQ(w.Resolve<spawner::ObjectSpawnService>(), w.Resolve<spawner::ObjectSpawnService>());
}
