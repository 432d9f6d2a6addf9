/*
 * Sets the tween capacity and the sleep timeout during initialisation, then publishes the first
 * level load when the app reports ready; both steps use pointers stored by Construct, which has to
 * run first.
 */
#include "game/Scripts/Managers/AppManager.h"

#include "engine/tasks/TaskUtils.h"

namespace kv::quill::gametemplate::managers {

void AppManager::Construct(engine::messaging::IPublisher<events::LevelLoadEvent>& levelLoadEventPublisher,
                           engine::Application& app, engine::tween::TweenManager& tweens) {
    _levelLoadEventPublisher = &levelLoadEventPublisher;
    app_ = &app;
    tweens_ = &tweens;
}

engine::tasks::Task<> AppManager::InitializeGame(engine::tasks::CancellationToken /*token*/) {
    tweens_->SetCapacity(50000, 1000);
    SleepTimeOut();
    // Nothing is waited for; the co_await makes this body a coroutine, so it can end without
    // returning a Task itself.
    co_await engine::tasks::CompletedTask();
}

void AppManager::OnAppReady(const corekit::core::events::AppReadyEvent& /*appReadyEvent*/) {
    _levelLoadEventPublisher->Publish(events::LevelLoadEvent(false));
}

void AppManager::SleepTimeOut() { app_->SetSleepTimeout(engine::Application::kNeverSleep); }

}  // namespace kv::quill::gametemplate::managers
