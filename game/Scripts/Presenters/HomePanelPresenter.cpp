/*
 * Connects the home screen's view events to the game's message bus. A showing attaches three
 * listeners, fills in the coin and level texts and starts the play button's scaling. Pressing play
 * only starts the view's cut-off animation; the level load is published once the view reports that
 * the animation has ended.
 */
#include "game/Scripts/Presenters/HomePanelPresenter.h"

#include <memory>

#include "game/Scripts/Views/ToggleSettingsViewData.h"

namespace kv::quill::game::Menu {

namespace events = gametemplate::events;

void HomePanelPresenter::Construct(GameModel& gameModel,
                                   engine::messaging::IPublisher<events::CloseMenuEventPtr>& closeMenuEventPublisher,
                                   engine::messaging::IPublisher<events::OpenMenuEventPtr>& openMenuEventPublisher,
                                   engine::messaging::IPublisher<events::LevelLoadEvent>& levelLoadEventPublisher,
                                   gametemplate::level::SoundController& soundController) {
    // Only addresses are kept, so these objects must outlive the presenter. They are used later
    // without null checks, so this has to run before the first showing.
    _gameModel = &gameModel;
    _closeMenuEventPublisher = &closeMenuEventPublisher;
    _openMenuEventPublisher = &openMenuEventPublisher;
    _levelLoadEventPublisher = &levelLoadEventPublisher;
    _soundController = &soundController;
}

void HomePanelPresenter::OnShow(const DataPtr& menuData) {
    HomePanelView* v = View();
    if (!v) return;
    // Opening while open runs this again without OnHide: never attach twice.
    DetachViewHandlers();
    // Recorded so that the ids below are later removed only from the view that issued them.
    _attachedView = v;
    _playHandler = v->OnPlayButtonClick.AddListener([this] { PlayButtonClick(); });
    v->UpdateCoinText(_gameModel->TotalMoney());
    _settingsHandler = v->OnSettingsButtonClick.AddListener([this] { SettingsButtonClick(); });
    v->ResetFillStick();
    v->ScalePlayButton(0.0f);
    _cutOffHandler = v->OnCutOffSceneEnd.AddListener([this] { OnCutOffSceneEnd(); });
    // Data passed with the request wins over the model: data for level 7 with level 3 stored shows
    // 7.
    const int level = menuData ? menuData->Level : _gameModel->Level();
    v->UpdateLevelTexts(level);
    // The later tween governs the button, so on level 1 it grows back at once and no fill runs.
    if (level == 1)
        v->ScalePlayButton(1.0f);
    else
        v->FillStick();
}

void HomePanelPresenter::OnHide() { DetachViewHandlers(); }

// A repeated call finds no recorded view and removes nothing. If the current view is a different
// one, the ids are dropped unused, since they do not belong to its events.
void HomePanelPresenter::DetachViewHandlers() {
    if (HomePanelView* v = View(); v && v == _attachedView) {
        v->OnPlayButtonClick.RemoveListener(_playHandler);
        v->OnSettingsButtonClick.RemoveListener(_settingsHandler);
        v->OnCutOffSceneEnd.RemoveListener(_cutOffHandler);
    }
    _attachedView = nullptr;
    _playHandler = _settingsHandler = _cutOffHandler = 0;
}

void HomePanelPresenter::PlayButtonClick() {
    _soundController->PlaySound(gametemplate::level::SoundType::button);
    // With no view nothing loads, because the load waits for this animation's end event.
    if (HomePanelView* v = View()) v->PlayCutoffAnim();
}

void HomePanelPresenter::SettingsButtonClick() {
    _soundController->PlaySound(gametemplate::level::SoundType::button);
    // The true asks for the home form, in which ToggleSettingsPresenter hides the restart button.
    _openMenuEventPublisher->Publish(std::make_shared<const events::MenuEvents::OpenMenuEvent>(
        MenuNames::SettingsMenu, std::make_shared<const ToggleSettingsViewData>(true)));
}

void HomePanelPresenter::OnCutOffSceneEnd() {
    // The load opens the game-play screen, which closes this one; the close after it then finds nothing.
    _levelLoadEventPublisher->Publish(events::LevelLoadEvent(true));
    _closeMenuEventPublisher->Publish(std::make_shared<const events::MenuEvents::CloseMenuEvent>(MenuNames::HomeMenu));
}

}  // namespace kv::quill::game::Menu
