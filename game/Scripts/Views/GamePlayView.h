#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiParticleBurst.h"
#include "framework/Menu/BaseMenuView.h"
#include "game/Scripts/Objects/BoosterButton.h"
#include "game/Scripts/Views/GamePlayViewData.h"

namespace kv::quill::game::Menu {

// The head-up display over the board: moves, coins, level, the booster buttons, the settings button and
// the out-of-moves panel. It only turns its buttons' clicks into its own events; the presenter does the rest.
class GamePlayView final : public engine::ComponentT<GamePlayView, corekit::menu::BaseMenuView> {
public:
    using GamePlayViewData = Menu::GamePlayViewData;

    // The widgets, set in the template.
    struct References {
        engine::Handle<gametemplate::Objects::BoosterButton> LightBallBoosterButton;
        engine::Handle<gametemplate::Objects::BoosterButton> ShuffleBoosterButton;
        engine::Handle<gametemplate::Objects::BoosterButton> SwapBoosterButton;
        engine::Handle<engine::ui::Button> LightBallButton;
        engine::Handle<engine::ui::Button> ShuffleButton;
        engine::Handle<engine::ui::Button> SwapButton;
        engine::Handle<engine::GameObject> BoosterExplainBG;
        engine::Handle<engine::ui::Button> BoosterExplainCloseButton;
        engine::Handle<engine::GameObject> LightBallBoosterExplainBG;
        engine::Handle<engine::GameObject> ShuffleBoosterExplainBG;
        engine::Handle<engine::GameObject> SwapBoosterExplainBG;
        engine::Handle<engine::ui::Text> MoveCountText;
        engine::Handle<engine::ui::Text> TotalMoneyText;
        engine::Handle<engine::ui::Text> LevelText;
        engine::Handle<engine::ui::Text> TotalDiamondText;
        engine::Handle<engine::ui::Text> ExtraMoveCountPriceText;
        engine::Handle<engine::Transform> CoinImgTransform;  // where coin particles fly to
        std::vector<engine::Handle<engine::GameObject>> LockedImageList;  // item 0 covers the hammer booster
        std::vector<engine::Handle<engine::ui::Text>> LockedImageTextList;
        engine::Handle<engine::GameObject> MoveCountFailPanel;
        engine::Handle<engine::ui::Button> MoveCountRetryButton;
        engine::Handle<engine::ui::Button> ExtraMoveCountButton;
        engine::Handle<engine::ui::Button> SettingsButton;
        engine::Handle<engine::ui::UiParticleBurst> CoinShineParticle;
        // The tutorial overlays of levels 0, 1 and 5; the animators take the triggers "Up" and "Close".
        engine::Handle<engine::GameObject> Tutorial1;  // only ever hidden
        engine::Handle<engine::GameObject> Tutorial2;  // the level-1 overlay, with an image
        engine::Handle<engine::GameObject> Tutorial3;  // the level-5 overlay
        engine::Handle<engine::GameObject> Level0TutorialBlackBG;
        engine::Handle<engine::GameObject> Level0TutorialHandGesture;
        engine::Handle<engine::render::Animator> Level0Tut0Animator;
        engine::Handle<engine::GameObject> Level0Tutorial1BlackBG;
        engine::Handle<engine::render::Animator> Level0Tut1Animator;
        engine::Handle<engine::render::Animator> Level1Animator;
        engine::Handle<engine::GameObject> Level5TutorialBlackBG;
        engine::Handle<engine::GameObject> Level5TutorialHandGesture;
    };

    GamePlayView() = default;
    GamePlayView(const GamePlayView&) = default;

    void SetReferences(References references) { refs_ = std::move(references); }
    const References& references() const { return refs_; }

    engine::ui::UiEvent<> onLightBallButtonClicked;
    engine::ui::UiEvent<> onShuffleButtonClicked;
    engine::ui::UiEvent<> onSwapButtonClicked;
    engine::ui::UiEvent<> onBoosterExplainCloseButtonClicked;
    engine::ui::UiEvent<> onLevelRetryButtonClicked;
    engine::ui::UiEvent<> onExtraMoveCountButtonClicked;
    engine::ui::UiEvent<> onSettingsButtonClicked;

protected:
    // Each button raises its event for the life of the view.
    void Start() override;

private:
    static void Forward(const engine::Handle<engine::ui::Button>& button, engine::ui::UiEvent<>& event);

    References refs_;
};

}  // namespace kv::quill::game::Menu
