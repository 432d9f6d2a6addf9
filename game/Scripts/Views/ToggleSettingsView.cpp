/*
 * Passes the clicks of the settings popup's buttons on to the view's events; no switch is stored
 * or shown differently here.
 */
#include "game/Scripts/Views/ToggleSettingsView.h"

namespace kv::quill::game::Menu {

void ToggleSettingsView::Start() {
    Forward(refs_.OpenSoundButton, onOpenSoundButtonClicked);
    Forward(refs_.CloseSoundButton, onCloseSoundButtonClicked);
    Forward(refs_.OpenHapticButton, onOpenHapticButtonClicked);
    Forward(refs_.CloseHapticButton, onCloseHapticButtonClicked);
    Forward(refs_.CloseSettingsButton, onCloseSettingsButtonClicked);
    Forward(refs_.RestartLevelButton, onRestartLevelButtonClicked);
}

void ToggleSettingsView::Forward(const engine::Handle<engine::ui::Button>& button, engine::ui::UiEvent<>& event) {
    // Captured by reference: the event has to live as long as the button can call this listener.
    if (auto* b = button.get()) b->onClick().AddListener([&event] { event.Invoke(); });
}

}  // namespace kv::quill::game::Menu
