#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Objects/TutorialHandGesture.h"
#include "game/Scripts/Views/GamePlayView.h"
#include "game/Scripts/Views/HomePanelView.h"
#include "game/Scripts/Views/SuccessView.h"
#include "game/Scripts/Views/ToggleSettingsView.h"

namespace kv::quill::game::scene {

// The screen templates the menu factories copy under the menu root (which sits under a canvas), laid out on
// the 1080 x 1920 reference canvas: a top bar with the level and the coins, the bottom left free for the
// cannon, popups centred over a blocking background. All are destroy-on-close, so every opening starts
// from the template as it is here.
class ScreenTemplates {
public:
    ScreenTemplates() = delete;

    // Hammer booster price and purchase size.
    static constexpr int kHammerPrice = 100;
    static constexpr int kHammerPurchase = 1;
    // Where the hammer booster's button sits on the game-play screen; its tutorial hand points there.
    static constexpr glm::vec2 kHammerPosition{380.0f, -760.0f};

    // The head-up display: level label, coins, moves, settings, the hammer booster behind its lock (the swap
    // and light-ball boosters exist but stay inactive), the booster explanation and the out-of-moves panel.
    // Its level-0 hand points where the hand widget `hands` points the widget's own.
    static Menu::GamePlayView& MakeGamePlayView(engine::Scene& scene,
                                                engine::Handle<gametemplate::Objects::TutorialHandGesture> hands = {});
    // The won-level popup: the moves that were left and the Next button.
    static Menu::SuccessView& MakeSuccessView(engine::Scene& scene);
    // The dark layers, panels and hands of the tutorial levels, all hidden; the game-play screen opens them.
    static void AddTutorialOverlays(engine::Scene& scene, engine::GameObject& root, Menu::GamePlayView::References& refs,
                                    engine::Handle<gametemplate::Objects::TutorialHandGesture> hands);
    // The settings popup: sound and haptics switches, version, restart and close.
    static Menu::ToggleSettingsView& MakeToggleSettingsView(engine::Scene& scene);
    // The home screen: coins at the top, the level strip with its progress bar in the middle, play and
    // settings below.
    static Menu::HomePanelView& MakeHomePanelView(engine::Scene& scene);
};

}  // namespace kv::quill::game::scene
