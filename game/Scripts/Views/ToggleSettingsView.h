#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "framework/Menu/BaseMenuView.h"
#include "game/Scripts/Views/ToggleSettingsViewData.h"

namespace kv::quill::game::Menu {

// The settings popup: the sound and haptics switches (each a pair of buttons, one of them shown), the
// version, close and restart. It only turns its buttons' clicks into its own events.
class ToggleSettingsView final : public engine::ComponentT<ToggleSettingsView, corekit::menu::BaseMenuView> {
public:
    using ToggleSettingsViewData = Menu::ToggleSettingsViewData;

    // The widgets, set in the template.
    struct References {
        engine::Handle<engine::ui::Button> OpenSoundButton;   // shown while the sound is on; mutes
        engine::Handle<engine::ui::Button> CloseSoundButton;  // shown while muted; unmutes
        engine::Handle<engine::ui::Button> OpenHapticButton;  // shown while haptics are on; turns them off
        engine::Handle<engine::ui::Button> CloseHapticButton; // shown while they are off; turns them on
        engine::Handle<engine::ui::Button> CloseSettingsButton;
        engine::Handle<engine::ui::Button> RestartLevelButton;
        engine::Handle<engine::ui::Text> versionNumber;
        engine::Handle<engine::GameObject> _hapticObj;  // the haptics row
    };

    ToggleSettingsView() = default;
    ToggleSettingsView(const ToggleSettingsView&) = default;

    void SetReferences(References references) { refs_ = std::move(references); }
    const References& references() const { return refs_; }

    engine::ui::UiEvent<> onCloseSoundButtonClicked;
    engine::ui::UiEvent<> onOpenSoundButtonClicked;
    engine::ui::UiEvent<> onCloseHapticButtonClicked;
    engine::ui::UiEvent<> onOpenHapticButtonClicked;
    engine::ui::UiEvent<> onCloseSettingsButtonClicked;
    engine::ui::UiEvent<> onRestartLevelButtonClicked;

protected:
    // Each button raises its event for the life of the view.
    void Start() override;

private:
    static void Forward(const engine::Handle<engine::ui::Button>& button, engine::ui::UiEvent<>& event);

    References refs_;
};

}  // namespace kv::quill::game::Menu
