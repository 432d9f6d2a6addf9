#pragma once
#include <memory>

#include "engine/di/Contracts.h"
#include "engine/messaging/IPublisher.h"
#include "engine/tasks/TaskScheduler.h"
#include "framework/Core/Events/AppReadyEvent.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "framework/Plugins/GoogleAds/Events/AdsEvent.h"

namespace kv::quill::corekit::core::managers {

// Base of the app's start-up service: the container starts it once; it runs InitializeGame, then
// publishes AppReadyEvent, which it also answers through OnAppReady.
class BaseAppManager : public BaseSubscribable, public engine::di::IAsyncStartable {
public:
    using AdsPublisher = engine::messaging::IKeyedPublisher<plugins::googleads::events::AdsEventStatus,
                                                            plugins::googleads::events::AdsEventPtr>;

    void Construct(engine::messaging::IPublisher<events::AppReadyEvent>& appReadyEventPublisher,
                   engine::messaging::ISubscriber<events::AppReadyEvent>& appReadyEventSubscriber,
                   AdsPublisher& adsEventPublisher, engine::tasks::TaskScheduler& scheduler);

    engine::tasks::Task<> StartAsync(engine::tasks::CancellationToken cancellation) final;

protected:
    BaseAppManager() = default;
    virtual engine::tasks::Task<> InitializeGame(engine::tasks::CancellationToken token) = 0;
    virtual void OnAppReady(const events::AppReadyEvent& appReadyEvent) = 0;
    void Subscriptions() override;
    // Asks for a banner ad; nothing in the game calls it.
    void ShowBanner();

    engine::messaging::ISubscriber<events::AppReadyEvent>* AppReadyEventSubscriber = nullptr;
    AdsPublisher* _adsEventPublisher = nullptr;

private:
    engine::messaging::IPublisher<events::AppReadyEvent>* AppReadyEventPublisher = nullptr;
    engine::tasks::TaskScheduler* scheduler_ = nullptr;
};

}  // namespace kv::quill::corekit::core::managers
