/*
 * Relays the clicks of the play screen's buttons to events the view owns; a button left unset is
 * skipped.
 */
#include "game/Scripts/Views/GamePlayView.h"

namespace kv::quill::game::Menu {

void GamePlayView::Start() {
    Forward(refs_.LightBallButton, onLightBallButtonClicked);
    Forward(refs_.ShuffleButton, onShuffleButtonClicked);
    Forward(refs_.SwapButton, onSwapButtonClicked);
    Forward(refs_.BoosterExplainCloseButton, onBoosterExplainCloseButtonClicked);
    Forward(refs_.MoveCountRetryButton, onLevelRetryButtonClicked);
    Forward(refs_.ExtraMoveCountButton, onExtraMoveCountButtonClicked);
    Forward(refs_.SettingsButton, onSettingsButtonClicked);
}

void GamePlayView::Forward(const engine::Handle<engine::ui::Button>& button, engine::ui::UiEvent<>& event) {
    // The lambda keeps a reference to the event, not a copy, so the event must outlive the
    // listener.
    if (auto* b = button.get()) b->onClick().AddListener([&event] { event.Invoke(); });
}

}  // namespace kv::quill::game::Menu
