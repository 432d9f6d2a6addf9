/*
 * Handles the popup that follows a won level. Showing it advances the level in the model, writes
 * the count from the menu data and attaches the button listener; hiding it detaches the listener.
 * The button handler publishes a close and then a load, which relies on the model having been
 * advanced by the showing.
 */
#include "game/Scripts/Presenters/SuccessPresenter.h"

#include <string>

#include "framework/Utility/SaturatingMath.h"

namespace kv::quill::game::Menu {

namespace events = gametemplate::events;

void SuccessPresenter::Construct(engine::messaging::IPublisher<events::LevelLoadEvent>& levelLoadEventPublisher,
                                 engine::messaging::IPublisher<events::CloseMenuEventPtr>& closeMenuPublisher,
                                 engine::messaging::IPublisher<events::UpdateDiamondEvent>& updateDiamondEventPublisher,
                                 GameModel& gameModel, gametemplate::level::SoundController& soundController) {
    _levelLoadEventPublisher = &levelLoadEventPublisher;
    _closeMenuPublisher = &closeMenuPublisher;
    _updateDiamondEventPublisher = &updateDiamondEventPublisher;
    _gameModel = &gameModel;
    _soundController = &soundController;
}

void SuccessPresenter::OnShow(const DataPtr& menuData) {
    Base::OnShow(menuData);
    // From here on the stored level is the next one, whether or not the button is pressed.
    _gameModel->SetLevel(corekit::utility::SaturatingMath::Add(_gameModel->Level(), 1));
    // Opened without data, the popup shows 0.
    SetDiamondText(menuData ? menuData->DiamondCount() : 0.0f);
    if (SuccessView* v = View())
        _nextHandler = v->onNextLevelButtonClicked.AddListener([this] { OnNextLevelButtonClickedHandlerNormal(); });
}

void SuccessPresenter::OnHide() {
    Base::OnHide();
    if (SuccessView* v = View()) v->onNextLevelButtonClicked.RemoveListener(_nextHandler);
    _nextHandler = 0;
}

void SuccessPresenter::SetDiamondText(float diamondCount) {
    // The cast drops the fraction, so 7.9 is shown as "7". The value must fit in an int, as
    // converting a larger float is undefined.
    _diamondCount = static_cast<int>(diamondCount);
    if (SuccessView* v = View())
        if (auto* text = v->references().TotalDiamondText.get()) text->SetText(std::to_string(_diamondCount));
}

void SuccessPresenter::OnNextLevelButtonClickedHandlerNormal() {
    _soundController->PlaySound(gametemplate::level::SoundType::button);
    // Disabled before anything is published, so a second press cannot send another close and load.
    if (SuccessView* v = View())
        if (auto* b = v->references().NextLevelButton.get()) b->SetInteractable(false);
    // Closed before the load, so the popup is gone when the next level is built.
    _closeMenuPublisher->Publish(std::make_shared<const events::MenuEvents::CloseMenuEvent>(MenuNames::SuccessMenu));
    // No level number is passed here: the level to build is the stored one, already moved on in
    // OnShow.
    _levelLoadEventPublisher->Publish(events::LevelLoadEvent(false));
}

}  // namespace kv::quill::game::Menu
