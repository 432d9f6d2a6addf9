#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/DelayedCallHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiParticleBurst.h"
#include "framework/Menu/BaseMenuView.h"
#include "game/Scripts/Views/HomePanelViewData.h"

namespace kv::quill::game::Menu {

// The home screen: the coins, the level strip with its progress animation, play and settings. Its tweens
// run in game time and die with the widgets they animate, so a closed screen leaves nothing running.
class HomePanelView final : public engine::ComponentT<HomePanelView, corekit::menu::BaseMenuView> {
public:
    using HomePanelViewData = Menu::HomePanelViewData;

    // The widgets, set in the template.
    struct References {
        engine::Handle<engine::ui::Image> FillStickImage;  // the progress bar, a filled image
        engine::Handle<engine::ui::Image> FillLevelImage;  // the level background, a filled image
        std::string StageCompleteSprite;                   // the marker's sprite once the level is full
        engine::Handle<engine::ui::Image> NextStageImage;
        engine::Handle<engine::GameObject> NextStageShadow;
        engine::Handle<engine::GameObject> NextStageObject;  // pulses
        engine::Handle<engine::ui::Button> PlayButton;
        engine::Handle<engine::ui::Button> SettingsButton;
        engine::Handle<engine::ui::RectTransform> LevelImagesParent;  // slides to (0, 0)
        engine::Handle<engine::ui::Text> CoinText;
        std::vector<engine::Handle<engine::ui::Text>> LevelTexts;  // the strip, in order
        engine::Handle<engine::GameObject> FirstLevelObject;       // the previous level's item
        engine::Handle<engine::ui::Image> FirstLevelImage;
        engine::Handle<engine::ui::UiParticleBurst> ShineEffect;
        engine::Handle<engine::ui::Text> LevelText;
        engine::Handle<engine::GameObject> CloseCutoffObj;  // the cut-off effect
    };

    // The fill the progress bar reaches.
    static constexpr float kFillStickImageFillAmount = 0.6f;
    // Real-time wait between the play press and the end of the cut-off.
    static constexpr float kCutoffSeconds = 1.0f;

    HomePanelView() = default;
    HomePanelView(const HomePanelView&) = default;

    void SetReferences(References references) { refs_ = std::move(references); }
    const References& references() const { return refs_; }

    engine::ui::UiEvent<> OnPlayButtonClick;
    engine::ui::UiEvent<> OnSettingsButtonClick;
    engine::ui::UiEvent<> OnCutOffSceneEnd;

    void UpdateCoinText(int coin);
    // Position 1 shows the level, position 0 the one before it, the rest the levels to come.
    void UpdateLevelTexts(int level);
    // Tweens the play button's uniform scale in 0.5 s.
    void ScalePlayButton(float scale);
    // Starts the progress animation: bar, level background, marker pulse and strip slide, then the fade.
    void FillStick();
    void ResetFillStick();
    void ResetHomeScreen();
    // Switches the cut-off on and raises OnCutOffSceneEnd a second of real time later; a press while
    // the cut-off runs changes nothing, so one play loads one level.
    void PlayCutoffAnim();

protected:
    void Start() override;

private:
    void FillLevelBackground();
    void ScaleNextStageImage();
    void MoveLevelImages();
    void FadeFirstItem();

    References refs_;
    engine::tween::DelayedCallHandle cutoff_;
};

}  // namespace kv::quill::game::Menu
