#include "game/Scene/ScreenTemplates.h"

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Animator.h"
#include "engine/ui/BlockingBackground.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/Scene/GameSprites.h"
#include "game/Scene/UiBuild.h"
#include "game/Scene/WidgetTemplates.h"
#include "game/Scripts/Objects/TutorialHandPointer.h"

namespace kv::quill::game::scene {

using engine::GameObject;
using engine::render::Color;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {
constexpr Color kPanel = GameSprites::kPanel;
constexpr Color kGreen = GameSprites::kDeepGreen;
constexpr Color kOrange = GameSprites::kDeepOrange;
constexpr Color kGold = GameSprites::kCoinGold;

GameObject& Stretched(engine::Scene& scene, const std::string& name, GameObject* parent) {
    auto& object = parent ? scene.CreateObject(name, parent) : scene.CreateTemplate(name);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

Text& Caption(engine::Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
              float fontSize, const glm::vec2& position, const glm::vec2& size) {
    auto& t = UiBuild::Rect(scene, name, parent, position, size).AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetRaycastTarget(false);
    return t;
}

// A coloured button with a caption over it.
Button& LabelledButton(engine::Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                       const Color& color, const glm::vec2& position, const glm::vec2& size) {
    auto& object = UiBuild::Rect(scene, name, parent, position, size);
    UiBuild::Picture(object, "Button", color);
    auto& button = object.AddComponent<Button>();
    Caption(scene, object, name + "Text", label, 52.0f, {0.0f, 0.0f}, size);
    return button;
}

// A centred popup panel over a full-screen blocking background (its first child, so it draws under the panel).
GameObject& Popup(engine::Scene& scene, GameObject& parent, const std::string& name, const glm::vec2& size) {
    auto& popup = Stretched(scene, name, &parent);
    UiBuild::Rect(scene, "BlockingBackground", popup, {0.0f, 0.0f}, {1080.0f, 1920.0f})
        .AddComponent<engine::ui::BlockingBackground>();
    auto& panel = UiBuild::Rect(scene, "Panel", popup, {0.0f, 0.0f}, size);
    UiBuild::Picture(panel, "Panel", kPanel);
    return panel;
}
}  // namespace

Menu::GamePlayView& ScreenTemplates::MakeGamePlayView(engine::Scene& scene,
                                                      engine::Handle<gametemplate::Objects::TutorialHandGesture> hands) {
    auto& root = Stretched(scene, "GamePlayView", nullptr);
    Menu::GamePlayView::References refs;

    // Top bar: settings on the left, level in the middle, coins on the right, moves under the level.
    // Opaque: the far rows of a long board stand behind it.
    auto& bar = UiBuild::Rect(scene, "TopBar", root, {0.0f, 870.0f}, {1080.0f, 180.0f});
    UiBuild::Picture(bar, "TopBar", GameSprites::kNight).SetRaycastTarget(false);
    auto& settings = UiBuild::Rect(scene, "SettingsButton", bar, {-440.0f, 0.0f}, {130.0f, 130.0f});
    UiBuild::Picture(settings, "Settings");
    refs.SettingsButton = &settings.AddComponent<Button>();
    refs.LevelText = &Caption(scene, bar, "LevelText", "Lvl 1", 64.0f, {0.0f, 20.0f}, {420.0f, 90.0f});
    refs.MoveCountText = &Caption(scene, bar, "MoveCountText", "0", 44.0f, {0.0f, -50.0f}, {240.0f, 60.0f});
    auto& coinIcon = UiBuild::Rect(scene, "CoinIcon", bar, {260.0f, 0.0f}, {90.0f, 90.0f});
    UiBuild::Picture(coinIcon, "Coin", kGold).SetRaycastTarget(false);
    refs.CoinImgTransform = &coinIcon.transform();
    auto& shine = UiBuild::Rect(scene, "CoinShineParticle", coinIcon, {0.0f, 0.0f}, {90.0f, 90.0f})
                      .AddComponent<engine::ui::UiParticleBurst>();
    shine.SetSprite("Shine");
    shine.SetCount(6);
    shine.SetParticleSize(28.0f);
    shine.SetFlightDuration(0.35f);
    shine.SetSpread(70.0f);
    shine.SetAttractor(&coinIcon.transform());
    refs.CoinShineParticle = &shine;
    refs.TotalMoneyText = &Caption(scene, bar, "TotalMoneyText", "0", 56.0f, {400.0f, 0.0f}, {200.0f, 90.0f});
    // Diamonds are counted but not shown in this game's bar.
    auto& diamonds = UiBuild::Rect(scene, "TotalDiamond", bar, {400.0f, -60.0f}, {200.0f, 50.0f});
    refs.TotalDiamondText = &Caption(scene, diamonds, "TotalDiamondText", "0", 36.0f, {0.0f, 0.0f}, {200.0f, 50.0f});
    diamonds.SetActive(false);

    // Boosters on the right of the cannon. The hammer shows from its level on; until then the lock covers it.
    auto& hammer = WidgetTemplates::MakeBoosterButton(scene, root, "ShuffleBoosterButton", kHammerPrice,
                                                      kHammerPurchase, kHammerPosition, "Hammer");
    hammer.gameObject().SetActive(false);
    refs.ShuffleBoosterButton = &hammer;
    refs.ShuffleButton = hammer.references().button;
    // The lock: a grey button with a padlock, and the level that opens it on a badge like the price's.
    auto& lock = UiBuild::Rect(scene, "HammerLock", root, kHammerPosition, {180.0f, 180.0f});
    UiBuild::Picture(lock, "Lock", Color(0.45f, 0.45f, 0.50f)).SetRaycastTarget(false);
    UiBuild::Icon(scene, "Padlock", lock, "Padlock", Color::White(), {0.0f, 14.0f}, {110.0f, 110.0f});
    auto& lockBadge = UiBuild::Rect(scene, "LockBadge", lock, {0.0f, -80.0f}, {170.0f, 56.0f});
    UiBuild::Picture(lockBadge, "LockBadge", GameSprites::kNight).SetRaycastTarget(false);
    refs.LockedImageList.emplace_back(&lock);
    refs.LockedImageTextList.emplace_back(
        &Caption(scene, lockBadge, "LockText", "Level 5", 34.0f, {0.0f, 0.0f}, {170.0f, 56.0f}));
    // Nothing handles these two boosters yet, so the player never sees them.
    auto& swap =
        WidgetTemplates::MakeBoosterButton(scene, root, "SwapBoosterButton", 100, 1, {380.0f, -560.0f}, "SwapArrows");
    swap.gameObject().SetActive(false);
    refs.SwapBoosterButton = &swap;
    refs.SwapButton = swap.references().button;
    auto& light = WidgetTemplates::MakeBoosterButton(scene, root, "LightBallBoosterButton", 100, 1, {380.0f, -360.0f});
    light.gameObject().SetActive(false);
    refs.LightBallBoosterButton = &light;
    refs.LightBallButton = light.references().button;

    // The booster explanation strip above the boosters, and the button that leaves the booster mode.
    auto& explain = UiBuild::Rect(scene, "BoosterExplainBG", root, {0.0f, -420.0f}, {1000.0f, 160.0f});
    UiBuild::Picture(explain, "Explain", Color(0.0f, 0.0f, 0.0f, 0.6f)).SetRaycastTarget(false);
    refs.BoosterExplainBG = &explain;
    auto explainPanel = [&](const char* name, const char* text) {
        auto& p = UiBuild::Rect(scene, name, explain, {0.0f, 0.0f}, {1000.0f, 160.0f});
        Caption(scene, p, std::string(name) + "Text", text, 44.0f, {0.0f, 0.0f}, {960.0f, 140.0f});
        p.SetActive(false);
        return engine::Handle<GameObject>(&p);
    };
    refs.ShuffleBoosterExplainBG = explainPanel("ShuffleBoosterExplainBG", "Aim anywhere: the hammer hits a wide area");
    refs.SwapBoosterExplainBG = explainPanel("SwapBoosterExplainBG", "Swap the ball for one of another colour");
    refs.LightBallBoosterExplainBG = explainPanel("LightBallBoosterExplainBG", "The light ball clears a whole group");
    explain.SetActive(false);
    auto& close = LabelledButton(scene, root, "BoosterExplainCloseButton", "X", GameSprites::kDeepRed,
                                 {440.0f, -600.0f}, {110.0f, 110.0f});
    close.gameObject().SetActive(false);
    refs.BoosterExplainCloseButton = &close;

    // Out of moves: buy five more or play the level again.
    auto& fail = Popup(scene, root, "MoveCountFailPanel", {860.0f, 900.0f});
    Caption(scene, fail, "Title", "Out of moves!", 76.0f, {0.0f, 320.0f}, {800.0f, 110.0f});
    Caption(scene, fail, "Offer", "Get 5 more moves", 48.0f, {0.0f, 170.0f}, {800.0f, 80.0f});
    auto& extra = LabelledButton(scene, fail, "ExtraMoveCountButton", "+5 Moves", kGreen, {0.0f, -10.0f}, {600.0f, 170.0f});
    auto& priceIcon = UiBuild::Rect(scene, "PriceCoin", extra.gameObject(), {-90.0f, -115.0f}, {56.0f, 56.0f});
    UiBuild::Picture(priceIcon, "Coin", kGold).SetRaycastTarget(false);
    refs.ExtraMoveCountPriceText =
        &Caption(scene, extra.gameObject(), "ExtraMoveCountPriceText", "50", 48.0f, {20.0f, -115.0f}, {160.0f, 60.0f});
    refs.ExtraMoveCountButton = &extra;
    refs.MoveCountRetryButton =
        &LabelledButton(scene, fail, "MoveCountRetryButton", "Retry", kOrange, {0.0f, -300.0f}, {600.0f, 150.0f});
    refs.MoveCountFailPanel = fail.parent();
    fail.parent()->SetActive(false);

    AddTutorialOverlays(scene, root, refs, std::move(hands));

    auto& view = root.AddComponent<Menu::GamePlayView>();
    view.SetReferences(std::move(refs));
    view.SetDestroyWhenClosed(true);
    return view;
}

void ScreenTemplates::AddTutorialOverlays(engine::Scene& scene, GameObject& root, Menu::GamePlayView::References& refs,
                                          engine::Handle<gametemplate::Objects::TutorialHandGesture> hands) {
    const Color kDim(0.0f, 0.0f, 0.0f, 0.55f);
    // A dark full-screen layer that lets touches through to the board, all hidden until a tutorial opens it.
    auto dark = [&](const char* name, float y = 0.0f, float height = 1920.0f) -> GameObject& {
        auto& o = UiBuild::Rect(scene, name, root, {0.0f, y}, {1080.0f, height});
        UiBuild::Picture(o, "Dim", kDim).SetRaycastTarget(false);
        o.SetActive(false);
        return o;
    };
    // A message panel over the board that slides up and closes on its animator's triggers.
    auto panel = [&](GameObject& parent, const char* name, const char* text, float y) -> engine::render::Animator& {
        auto& p = UiBuild::Rect(scene, name, parent, {0.0f, y}, {960.0f, 220.0f});
        UiBuild::Picture(p, "Panel", kPanel).SetRaycastTarget(false);
        Caption(scene, p, std::string(name) + "Text", text, 50.0f, {0.0f, 0.0f}, {900.0f, 200.0f});
        auto& animator = p.AddComponent<engine::render::Animator>();
        animator.AddTrigger("Up");
        animator.AddTrigger("Close");
        return animator;
    };
    // A pointing hand whose fingertip is at `at`.
    auto hand = [&](GameObject& parent, const char* name, const glm::vec2& at) -> GameObject& {
        auto& h = UiBuild::Rect(scene, name, parent, at, {160.0f, 160.0f});
        h.GetComponent<engine::ui::RectTransform>()->SetPivot(gametemplate::Objects::TutorialHandGesture::kFingertip);
        UiBuild::Picture(h, "Hand").SetRaycastTarget(false);
        return h;
    };

    // Level 0: the first panel points at the middle group, the second at the groups either side. Their dark
    // bands sit above the board, which the highlights show, so the first board stays in plain sight.
    auto& level0 = dark("Level0TutorialBlackBG", 500.0f, 400.0f);
    refs.Level0TutorialBlackBG = &level0;
    refs.Level0Tut0Animator = &panel(level0, "Level0Tut0Panel", "Tap the glowing pieces to link both walls", 0.0f);
    auto& level0Hand = hand(level0, "Level0TutorialHandGesture", {0.0f, -150.0f});
    // It points at the first step's pieces, as the hand widget's own hands point at theirs.
    level0Hand.AddComponent<gametemplate::Objects::TutorialHandPointer>().SetTutorialHandGesture(std::move(hands));
    refs.Level0TutorialHandGesture = &level0Hand;
    auto& level0Second = dark("Level0Tutorial1BlackBG", 500.0f, 400.0f);
    refs.Level0Tutorial1BlackBG = &level0Second;
    refs.Level0Tut1Animator = &panel(level0Second, "Level0Tut1Panel", "Now the pieces at the sides", 0.0f);

    auto& tutorial1 = dark("Tutorial1");
    refs.Tutorial1 = &tutorial1;
    // Level 1: the overlay blocks touches until its hand appears; its panel stays for the whole step.
    auto& tutorial2 = UiBuild::Rect(scene, "Tutorial2", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    UiBuild::Picture(tutorial2, "Dim", kDim);
    refs.Tutorial2 = &tutorial2;
    refs.Level1Animator = &panel(tutorial2, "Level1Panel", "Follow the hand", 420.0f);
    tutorial2.SetActive(false);
    // Level 5: the hammer booster. Its step's pieces lie beyond the cannon's reach until the hammer is
    // chosen, so this hand points at the hammer's button; the widget's hand for the step then points at them.
    auto& tutorial3 = dark("Tutorial3");
    refs.Tutorial3 = &tutorial3;
    panel(tutorial3, "Level5Panel", "Use the hammer to clear a wide area", -200.0f);
    auto& level5 = dark("Level5TutorialBlackBG");
    refs.Level5TutorialBlackBG = &level5;
    // It points from the left, over the empty floor, so the white hand does not vanish into the white button.
    auto& level5Hand = hand(root, "Level5TutorialHandGesture", kHammerPosition + glm::vec2(-55.0f, 0.0f));
    level5Hand.transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    level5Hand.SetActive(false);
    refs.Level5TutorialHandGesture = &level5Hand;
}

Menu::SuccessView& ScreenTemplates::MakeSuccessView(engine::Scene& scene) {
    auto& root = Stretched(scene, "SuccessView", nullptr);
    UiBuild::Rect(scene, "BlockingBackground", root, {0.0f, 0.0f}, {1080.0f, 1920.0f}).AddComponent<engine::ui::BlockingBackground>();
    auto& panel = UiBuild::Rect(scene, "Panel", root, {0.0f, 0.0f}, {860.0f, 860.0f});
    UiBuild::Picture(panel, "Panel", kPanel);
    Caption(scene, panel, "Title", "Level Complete!", 80.0f, {0.0f, 300.0f}, {800.0f, 110.0f});
    Caption(scene, panel, "MovesLeftLabel", "Moves left", 48.0f, {0.0f, 140.0f}, {600.0f, 70.0f});
    Menu::SuccessView::References refs;
    refs.TotalDiamondText = &Caption(scene, panel, "TotalDiamondText", "0", 120.0f, {0.0f, 10.0f}, {400.0f, 150.0f});
    auto& burst = UiBuild::Rect(scene, "Particle", panel, {0.0f, 10.0f}, {100.0f, 100.0f}).AddComponent<engine::ui::UiParticleBurst>();
    burst.SetSprite("Coin");
    burst.SetColor(kGold);
    refs.Particle = &burst;
    refs.NextLevelButton = &LabelledButton(scene, panel, "NextLevelButton", "Next", kGreen, {0.0f, -270.0f}, {520.0f, 160.0f});

    auto& view = root.AddComponent<Menu::SuccessView>();
    view.SetReferences(std::move(refs));
    view.SetDestroyWhenClosed(true);
    view.SetBlocksBelow(true);
    return view;
}

Menu::ToggleSettingsView& ScreenTemplates::MakeToggleSettingsView(engine::Scene& scene) {
    auto& root = Stretched(scene, "ToggleSettingsView", nullptr);
    UiBuild::Rect(scene, "BlockingBackground", root, {0.0f, 0.0f}, {1080.0f, 1920.0f}).AddComponent<engine::ui::BlockingBackground>();
    auto& panel = UiBuild::Rect(scene, "Panel", root, {0.0f, 0.0f}, {860.0f, 1000.0f});
    UiBuild::Picture(panel, "Panel", kPanel);
    Caption(scene, panel, "Title", "Settings", 80.0f, {0.0f, 400.0f}, {800.0f, 110.0f});
    const Color kGrey(0.45f, 0.45f, 0.50f);
    Menu::ToggleSettingsView::References refs;

    // Each switch is a pair of buttons in one place; the presenter shows the one that matches the setting.
    auto& soundRow = UiBuild::Rect(scene, "SoundRow", panel, {0.0f, 200.0f}, {760.0f, 150.0f});
    Caption(scene, soundRow, "SoundLabel", "Sound", 56.0f, {-200.0f, 0.0f}, {340.0f, 100.0f});
    refs.OpenSoundButton = &LabelledButton(scene, soundRow, "OpenSoundButton", "On", kGreen, {200.0f, 0.0f}, {260.0f, 130.0f});
    refs.CloseSoundButton = &LabelledButton(scene, soundRow, "CloseSoundButton", "Off", kGrey, {200.0f, 0.0f}, {260.0f, 130.0f});
    auto& hapticRow = UiBuild::Rect(scene, "HapticRow", panel, {0.0f, 20.0f}, {760.0f, 150.0f});
    Caption(scene, hapticRow, "HapticLabel", "Vibration", 56.0f, {-200.0f, 0.0f}, {340.0f, 100.0f});
    refs.OpenHapticButton = &LabelledButton(scene, hapticRow, "OpenHapticButton", "On", kGreen, {200.0f, 0.0f}, {260.0f, 130.0f});
    refs.CloseHapticButton = &LabelledButton(scene, hapticRow, "CloseHapticButton", "Off", kGrey, {200.0f, 0.0f}, {260.0f, 130.0f});
    refs._hapticObj = &hapticRow;

    refs.RestartLevelButton =
        &LabelledButton(scene, panel, "RestartLevelButton", "Restart", kOrange, {0.0f, -200.0f}, {520.0f, 150.0f});
    refs.CloseSettingsButton = &LabelledButton(scene, panel, "CloseSettingsButton", "X", GameSprites::kDeepRed,
                                               {370.0f, 440.0f}, {110.0f, 110.0f});
    refs.versionNumber = &Caption(scene, panel, "versionNumber", "V.", 36.0f, {0.0f, -420.0f}, {400.0f, 60.0f});

    auto& view = root.AddComponent<Menu::ToggleSettingsView>();
    view.SetReferences(std::move(refs));
    view.SetDestroyWhenClosed(true);
    view.SetBlocksBelow(true);
    return view;
}

Menu::HomePanelView& ScreenTemplates::MakeHomePanelView(engine::Scene& scene) {
    auto& root = Stretched(scene, "HomePanelView", nullptr);
    UiBuild::Picture(UiBuild::Rect(scene, "Background", root, {0.0f, 0.0f}, {1080.0f, 1920.0f}), "Background", Color(0.12f, 0.14f, 0.26f));
    Menu::HomePanelView::References refs;

    // Coins in the top right corner.
    auto& coins = UiBuild::Rect(scene, "Coins", root, {300.0f, 860.0f}, {400.0f, 120.0f});
    UiBuild::Picture(UiBuild::Rect(scene, "CoinIcon", coins, {-130.0f, 0.0f}, {100.0f, 100.0f}), "Coin", kGold).SetRaycastTarget(false);
    refs.CoinText = &Caption(scene, coins, "CoinText", "0", 60.0f, {60.0f, 0.0f}, {260.0f, 100.0f});
    refs.LevelText = &Caption(scene, root, "LevelText", "Level", 72.0f, {0.0f, 500.0f}, {600.0f, 110.0f});

    // The strip: items 300 apart, starting one step to the right so the slide to (0, 0) brings the current
    // level to the middle and pushes the previous one off to the left, where it fades.
    constexpr float kStep = 300.0f;
    auto& strip = UiBuild::Rect(scene, "LevelImagesParent", root, {kStep, 0.0f}, {1080.0f, 260.0f});
    refs.LevelImagesParent = strip.GetComponent<RectTransform>();
    for (int i = 0; i < 5; ++i) {
        auto& item = UiBuild::Rect(scene, "LevelItem" + std::to_string(i), strip, {(i - 1) * kStep, 0.0f}, {200.0f, 200.0f});
        auto& image = UiBuild::Picture(item, "LevelCircle", i == 1 ? kGreen : kPanel);
        image.SetRaycastTarget(false);
        if (i == 0) {
            refs.FirstLevelObject = &item;
            refs.FirstLevelImage = &image;
            // The bar from the previous level to the current one.
            auto& bar = UiBuild::Rect(scene, "FillStickImage", strip, {-kStep / 2.0f, 0.0f}, {kStep - 200.0f, 30.0f});
            auto& fill = UiBuild::Picture(bar, "Bar", kGold);
            fill.SetType(Image::Type::Filled);
            fill.SetFillAmount(0.0f);
            fill.SetRaycastTarget(false);
            refs.FillStickImage = &fill;
        }
        if (i == 1) {
            auto& background = UiBuild::Picture(UiBuild::Rect(scene, "FillLevelImage", item, {0.0f, 0.0f}, {200.0f, 200.0f}), "LevelCircle", kGold);
            background.SetType(Image::Type::Filled);
            background.SetFillAmount(0.0f);
            background.SetRaycastTarget(false);
            refs.FillLevelImage = &background;
        }
        if (i == 2) {
            auto& shadow = UiBuild::Rect(scene, "NextStageShadow", item, {8.0f, -8.0f}, {200.0f, 200.0f});
            UiBuild::Picture(shadow, "LevelCircle", Color(0.0f, 0.0f, 0.0f, 0.4f)).SetRaycastTarget(false);
            refs.NextStageShadow = &shadow;
            auto& marker = UiBuild::Rect(scene, "NextStageObject", item, {0.0f, 0.0f}, {200.0f, 200.0f});
            auto& markerImage = UiBuild::Picture(marker, "StageLocked", kPanel);
            markerImage.SetRaycastTarget(false);
            refs.NextStageObject = &marker;
            refs.NextStageImage = &markerImage;
            refs.StageCompleteSprite = "StageComplete";
            auto& shine = UiBuild::Rect(scene, "ShineEffect", marker, {0.0f, 0.0f}, {200.0f, 200.0f})
                              .AddComponent<engine::ui::UiParticleBurst>();
            shine.SetSprite("Shine");
            shine.SetCount(8);
            shine.SetParticleSize(36.0f);
            shine.SetFlightDuration(0.5f);
            shine.SetSpread(140.0f);
            refs.ShineEffect = &shine;
        }
        refs.LevelTexts.emplace_back(&Caption(scene, item, "LevelNumber", std::to_string(i), 80.0f, {0.0f, 0.0f}, {200.0f, 200.0f}));
    }

    refs.PlayButton = &LabelledButton(scene, root, "PlayButton", "Play", kGreen, {0.0f, -450.0f}, {600.0f, 200.0f});
    auto& settings = UiBuild::Rect(scene, "SettingsButton", root, {-440.0f, 860.0f}, {130.0f, 130.0f});
    UiBuild::Picture(settings, "Settings");
    refs.SettingsButton = &settings.AddComponent<Button>();

    // The cut-off effect covers the screen once play is pressed; it is last, so it draws over everything.
    auto& cutoff = UiBuild::Rect(scene, "CloseCutoffObj", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    UiBuild::Picture(cutoff, "Cutoff", Color(0.0f, 0.0f, 0.0f));
    cutoff.SetActive(false);
    refs.CloseCutoffObj = &cutoff;

    auto& view = root.AddComponent<Menu::HomePanelView>();
    view.SetReferences(std::move(refs));
    view.SetDestroyWhenClosed(true);
    return view;
}

}  // namespace kv::quill::game::scene
