#pragma once
#include "engine/messaging/IPublisher.h"
#include "engine/ui/UiEvent.h"
#include "framework/Menu/BaseMenuPresenter.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Menu/MenuNames.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Views/HomePanelView.h"

namespace kv::quill::game::Menu {

// The home screen: shows the coins and the level strip, plays the stored level after the cut-off, and
// opens the settings popup in its home form. Opened with no data it shows the stored level.
class HomePanelPresenter final : public corekit::menu::BaseMenuPresenter<MenuNames, HomePanelViewData, HomePanelView> {
    using Base = corekit::menu::BaseMenuPresenter<MenuNames, HomePanelViewData, HomePanelView>;

public:
    using InjectBase = Base;

    void Construct(GameModel& gameModel,
                   engine::messaging::IPublisher<gametemplate::events::CloseMenuEventPtr>& closeMenuEventPublisher,
                   engine::messaging::IPublisher<gametemplate::events::OpenMenuEventPtr>& openMenuEventPublisher,
                   engine::messaging::IPublisher<gametemplate::events::LevelLoadEvent>& levelLoadEventPublisher,
                   gametemplate::level::SoundController& soundController);

    MenuNames MenuName() const override { return MenuNames::HomeMenu; }
    corekit::menu::MenuMode MenuMode() const override { return corekit::menu::MenuMode::Single; }

protected:
    void OnShow(const DataPtr& menuData) override;
    void OnHide() override;

private:
    void PlayButtonClick();
    void SettingsButtonClick();
    void OnCutOffSceneEnd();
    void DetachViewHandlers();

    GameModel* _gameModel = nullptr;
    engine::messaging::IPublisher<gametemplate::events::CloseMenuEventPtr>* _closeMenuEventPublisher = nullptr;
    engine::messaging::IPublisher<gametemplate::events::OpenMenuEventPtr>* _openMenuEventPublisher = nullptr;
    engine::messaging::IPublisher<gametemplate::events::LevelLoadEvent>* _levelLoadEventPublisher = nullptr;
    gametemplate::level::SoundController* _soundController = nullptr;

    // The view the handlers were attached to, and their ids.
    HomePanelView* _attachedView = nullptr;
    engine::ui::UiEvent<>::ListenerId _playHandler = 0;
    engine::ui::UiEvent<>::ListenerId _settingsHandler = 0;
    engine::ui::UiEvent<>::ListenerId _cutOffHandler = 0;
};

}  // namespace kv::quill::game::Menu
