#include "framework/Core/Managers/BaseAppManager.h"

#include "engine/tasks/TaskUtils.h"

namespace kv::quill::corekit::core::managers {

using namespace engine;

void BaseAppManager::Construct(messaging::IPublisher<events::AppReadyEvent>& appReadyEventPublisher,
                               messaging::ISubscriber<events::AppReadyEvent>& appReadyEventSubscriber,
                               AdsPublisher& adsEventPublisher, tasks::TaskScheduler& scheduler) {
    AppReadyEventPublisher = &appReadyEventPublisher;
    AppReadyEventSubscriber = &appReadyEventSubscriber;
    _adsEventPublisher = &adsEventPublisher;
    scheduler_ = &scheduler;
}

void BaseAppManager::Subscriptions() {
    _bagBuilder->Add(AppReadyEventSubscriber->Subscribe([this](const events::AppReadyEvent& e) { OnAppReady(e); }));
}

tasks::Task<> BaseAppManager::StartAsync(tasks::CancellationToken cancellation) {
    // A cancelled start goes on like a finished one: the flag is not looked at. The cancelled waiter
    // resumes on the next update, never inside the scope's teardown.
    const auto disposed = DisposedFlag();
    co_await tasks::SuppressCancellationThrow(
        tasks::AttachExternalCancellation(InitializeGame(cancellation), cancellation, scheduler_));
    // The scope ended meanwhile: this manager, its publisher and the container may all be gone.
    if (*disposed) co_return;
    AppReadyEventPublisher->Publish(events::AppReadyEvent{});
    co_await tasks::CompletedTask();
}

void BaseAppManager::ShowBanner() {
    namespace ads = plugins::googleads;
    _adsEventPublisher->Publish(ads::events::AdsEventStatus::Request,
                                std::make_shared<ads::events::AdsEvent>(ads::AdsType::Banner, "", -1));
}

}  // namespace kv::quill::corekit::core::managers
