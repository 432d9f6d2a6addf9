#pragma once
#include "engine/core/Application.h"
#include "engine/messaging/IPublisher.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenManager.h"
#include "framework/Core/Events/AppReadyEvent.h"
#include "framework/Core/Managers/BaseAppManager.h"
#include "game/Scripts/Events/LevelLoadEvent.h"

namespace kv::quill::gametemplate::managers {

// The game's start-up service: prepares the screen and the tweens, then, once the app is ready,
// sends the launch's first level load.
class AppManager final : public corekit::core::managers::BaseAppManager {
public:
    using InjectBase = corekit::core::managers::BaseAppManager;

    AppManager() = default;
    void Construct(engine::messaging::IPublisher<events::LevelLoadEvent>& levelLoadEventPublisher,
                   engine::Application& app, engine::tween::TweenManager& tweens);

protected:
    // Raises the tween capacity and keeps the screen awake; finishes at once, the token is not looked at.
    engine::tasks::Task<> InitializeGame(engine::tasks::CancellationToken token) override;
    // Sends LevelLoadEvent(false): the stored level is built and the game-play screen opens.
    void OnAppReady(const corekit::core::events::AppReadyEvent& appReadyEvent) override;

private:
    // Keeps the screen awake for as long as the game runs.
    void SleepTimeOut();

    engine::messaging::IPublisher<events::LevelLoadEvent>* _levelLoadEventPublisher = nullptr;
    engine::Application* app_ = nullptr;
    engine::tween::TweenManager* tweens_ = nullptr;
};

}  // namespace kv::quill::gametemplate::managers
