#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Disposable.h"
#include "engine/core/Handle.h"
#include "engine/haptics/Haptics.h"
#include "engine/messaging/IPublisher.h"
#include "engine/prefs/IPlayerPrefs.h"
#include "framework/Menu/BaseMenuPresenter.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Menu/MenuNames.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Views/ToggleSettingsView.h"

namespace kv::quill::game::Menu {

// The settings popup, and the sound and haptics switches it keeps in player preferences ("Sound" and
// "Haptic", 0 meaning on). Every level load applies the stored switches to the audio source and the
// haptics, popup open or not; the first level load of an installation turns haptics off.
class ToggleSettingsPresenter final
    : public corekit::menu::BaseMenuPresenter<MenuNames, ToggleSettingsViewData, ToggleSettingsView> {
    using Base = corekit::menu::BaseMenuPresenter<MenuNames, ToggleSettingsViewData, ToggleSettingsView>;

public:
    using InjectBase = Base;

    static constexpr const char* kSoundKey = "Sound";
    static constexpr const char* kHapticKey = "Haptic";
    static constexpr const char* kFirstPlayKey = "FirstPlay";

    ToggleSettingsPresenter() = default;
    ~ToggleSettingsPresenter() override;

    void Construct(engine::messaging::IPublisher<gametemplate::events::CloseMenuEventPtr>& closeMenuEventPublisher,
                   engine::messaging::ISubscriber<gametemplate::events::LevelLoadEvent>& levelLoadEventSubscriber,
                   engine::messaging::IPublisher<gametemplate::events::LevelLoadEvent>& levelLoadEventPublisher,
                   engine::Handle<engine::audio::AudioSource> soundSource,
                   gametemplate::managers::AnalyticsManager& analyticsManager, GameModel& gameModel,
                   engine::prefs::IPlayerPrefs& prefs, engine::haptics::Haptics& haptics, engine::Application& app);

    MenuNames MenuName() const override { return MenuNames::SettingsMenu; }
    corekit::menu::MenuMode MenuMode() const override { return corekit::menu::MenuMode::Additive; }

    // Whether the device can vibrate, asked once per run.
    bool SupportVibration() const;
    // Applies both stored switches to the audio source, the haptics and the switch buttons.
    void SettingsControl();

protected:
    void Subscriptions() override;
    void OnShow(const DataPtr& menuData) override;
    void OnHide() override;

private:
    void OnLevelLoad();
    void HapticControl();
    void StartController();
    void FirstPlayHapticController();
    void OpenSound();
    void CloseSound();
    void OpenHaptic();
    void CloseHaptic();
    void CloseSettings();
    void OnRestartLevelButtonClickedHandler();
    void DetachViewHandlers();

    // Any stored value other than 0 counts as switched off.
    bool IsOff(const char* key) const { return _prefs->GetInt(key, 0) != 0; }
    void ShowSoundButtons(bool muted);
    void ShowHapticButtons(bool off);

    engine::messaging::IPublisher<gametemplate::events::CloseMenuEventPtr>* _closeMenuEventPublisher = nullptr;
    engine::messaging::ISubscriber<gametemplate::events::LevelLoadEvent>* _levelLoadEventSubscriber = nullptr;
    engine::messaging::IPublisher<gametemplate::events::LevelLoadEvent>* _levelLoadEventPublisher = nullptr;
    engine::Handle<engine::audio::AudioSource> soundSource;
    gametemplate::managers::AnalyticsManager* _analyticsManager = nullptr;
    GameModel* _gameModel = nullptr;
    engine::prefs::IPlayerPrefs* _prefs = nullptr;
    engine::haptics::Haptics* _haptics = nullptr;
    engine::Application* _app = nullptr;

    // Kept out of the bag so it outlives a dispose of the presenter's subscriptions; ended with the presenter.
    engine::Disposable _levelLoadSubscription;
    // The view handlers OnShow attached: which event, and the listener.
    std::vector<std::pair<int, engine::ui::UiEvent<>::ListenerId>> _viewHandlers;
};

}  // namespace kv::quill::game::Menu
