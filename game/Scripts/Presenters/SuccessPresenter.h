/*
 * Links the success popup's view with the game model, the sound controller and the message bus.
 * Construct supplies the collaborators, OnShow and OnHide mark the span in which the button
 * listener is attached, and the button handler ends the popup. Between calls the presenter keeps
 * just the listener id and the last count besides those collaborators.
 */
#pragma once
#include "engine/messaging/IPublisher.h"
#include "framework/Menu/BaseMenuPresenter.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Events/UpdateDiamondEvent.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Menu/MenuNames.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Views/SuccessView.h"

namespace kv::quill::game::Menu {

// The won-level popup: opening it moves the stored level on, it shows the moves that were left, and its
// button closes it and loads the next level.
class SuccessPresenter final : public corekit::menu::BaseMenuPresenter<MenuNames, SuccessViewData, SuccessView> {
    using Base = corekit::menu::BaseMenuPresenter<MenuNames, SuccessViewData, SuccessView>;

public:
    using InjectBase = Base;

    // Must run before the popup is shown: the pointers below start as null, and OnShow and the
    // button handler use them unchecked.
    void Construct(engine::messaging::IPublisher<gametemplate::events::LevelLoadEvent>& levelLoadEventPublisher,
                   engine::messaging::IPublisher<gametemplate::events::CloseMenuEventPtr>& closeMenuPublisher,
                   engine::messaging::IPublisher<gametemplate::events::UpdateDiamondEvent>& updateDiamondEventPublisher,
                   GameModel& gameModel, gametemplate::level::SoundController& soundController);

    MenuNames MenuName() const override { return MenuNames::SuccessMenu; }
    // Additive, where the home and game-play screens are Single; the button handler publishes the
    // close of this menu itself.
    corekit::menu::MenuMode MenuMode() const override { return corekit::menu::MenuMode::Additive; }

protected:
    void OnShow(const DataPtr& menuData) override;
    void OnHide() override;

private:
    // Shows the moves left, truncated to a whole number.
    void SetDiamondText(float diamondCount);
    void OnNextLevelButtonClickedHandlerNormal();

    // The pointers are not owned, so their targets must outlive this presenter.
    engine::messaging::IPublisher<gametemplate::events::LevelLoadEvent>* _levelLoadEventPublisher = nullptr;
    engine::messaging::IPublisher<gametemplate::events::CloseMenuEventPtr>* _closeMenuPublisher = nullptr;
    engine::messaging::IPublisher<gametemplate::events::UpdateDiamondEvent>* _updateDiamondEventPublisher = nullptr;
    GameModel* _gameModel = nullptr;
    gametemplate::level::SoundController* _soundController = nullptr;
    // The truncated count, stored even when there is no view to show it.
    int _diamondCount = 0;
    // Needed to remove the listener again; 0 while none is attached.
    engine::ui::UiEvent<>::ListenerId _nextHandler = 0;
};

}  // namespace kv::quill::game::Menu
