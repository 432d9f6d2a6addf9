#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiParticleBurst.h"
#include "framework/Menu/BaseMenuView.h"
#include "game/Scripts/Views/SuccessViewData.h"

namespace kv::quill::game::Menu {

// The won-level popup: the moves that were left and the next-level button.
class SuccessView final : public engine::ComponentT<SuccessView, corekit::menu::BaseMenuView> {
public:
    using SuccessViewData = Menu::SuccessViewData;

    // The widgets, set in the template.
    struct References {
        engine::Handle<engine::ui::Button> NextLevelButton;
        engine::Handle<engine::ui::Text> TotalDiamondText;  // the moves left
        engine::Handle<engine::ui::UiParticleBurst> Particle;
    };

    SuccessView() = default;
    SuccessView(const SuccessView&) = default;

    void SetReferences(References references) { refs_ = std::move(references); }
    const References& references() const { return refs_; }

    engine::ui::UiEvent<> onNextLevelButtonClicked;
    // Nothing raises it in the game; kept for a paid-out variant of the popup.
    engine::ui::UiEvent<> onLastParticleFinished;

protected:
    void Start() override;

private:
    References refs_;
};

}  // namespace kv::quill::game::Menu
