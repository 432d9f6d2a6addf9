#include "game/Scripts/Managers/AppManager.h"

#include "engine/tasks/TaskUtils.h"

namespace kv::quill::gametemplate::managers {

void AppManager::Construct(engine::messaging::IPublisher<events::LevelLoadEvent>& levelLoadEventPublisher,
                           engine::Application& app) {
    _levelLoadEventPublisher = &levelLoadEventPublisher;
    app_ = &app;
}

engine::tasks::Task<> AppManager::InitializeGame(engine::tasks::CancellationToken /*token*/) {
    // TODO(tweens): raise the tween engine's capacity to 50,000 tweens and 1,000 sequences here.
    SleepTimeOut();
    co_await engine::tasks::CompletedTask();
}

void AppManager::OnAppReady(const corekit::core::events::AppReadyEvent& /*appReadyEvent*/) {
    _levelLoadEventPublisher->Publish(events::LevelLoadEvent(false));
}

void AppManager::SleepTimeOut() { app_->SetSleepTimeout(engine::Application::kNeverSleep); }

}  // namespace kv::quill::gametemplate::managers
