/*
 * Fills the container with what the framework's scopes share: brokers for the app-ready and ads
 * messages, and singletons that make menus and spawn objects. Both brokers are registered with the
 * one options object that Configure obtains and stores in the scope.
 */
#include "framework/LifeTime/AbsLifeTimeScope.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/messaging/BrokerRegistration.h"
#include "framework/Core/Events/AppReadyEvent.h"
#include "framework/Menu/MenuFactoryService.h"
#include "framework/Plugins/GoogleAds/Events/AdsEvent.h"
#include "framework/Spawner/ObjectSpawnService.h"

namespace kv::quill::corekit::extensions {

using namespace engine;

void AbsLifeTimeScope::Configure(di::ContainerBuilder& builder) {
    Log::SetEnabled(false);
    scene().app().SetTargetFrameRate(60);
    // Has to run before RegisterSelfPublishing, which reads relayOptions_; until this assignment
    // the pointer is null, also for a derived scope calling RelayOptions().
    relayOptions_ = messaging::RegisterMessagePipe(builder);
    RegisterSelfPublishing(builder);
    messaging::RegisterMessageBroker<core::events::AppReadyEvent>(builder, relayOptions_);
    builder.Register<menu::MenuFactoryService>(di::Lifetime::Singleton).AsSelf();
    builder.Register<spawner::ObjectSpawnService>(di::Lifetime::Singleton).AsSelf();
}

void AbsLifeTimeScope::RegisterSelfPublishing(di::ContainerBuilder& builder) {
    namespace ads = plugins::googleads::events;
    messaging::RegisterMessageBroker<ads::AdsEventStatus, ads::AdsEventPtr>(builder, relayOptions_);
}

}  // namespace kv::quill::corekit::extensions
