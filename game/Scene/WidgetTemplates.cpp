/*
 * Assembles ready-made widgets in the scene, from UI buttons and hands to world-space counters,
 * confetti and the piece-removing trigger. Each maker first creates the object tree with its
 * engine components, then adds the game component and hands it whatever parts it drives. The
 * results are references to components living in the scene, and no state is kept between calls.
 * The move counter is the one maker that reaches outside its own tree: the cannon and the swap
 * button must exist before it runs, and it writes itself back into the cannon.
 */
#include "game/Scene/WidgetTemplates.h"

#include "game/Scene/GameSprites.h"
#include "game/Scene/ParticleBuild.h"
#include "game/Scene/StageBuilder.h"
#include "game/Scene/UiBuild.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"

namespace kv::quill::game::scene {

using engine::GameObject;
using engine::render::AnimationClip;
using engine::render::Color;
using engine::render::ParticleSystem;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {
// Dark enough under white digits: a contrast of about 6 to 1.
constexpr Color kCountGreen = GameSprites::kDeepGreen;
// Nearly pure, so where sparks pile up over the digits they stay red rather than going white.
constexpr Color kWarningRed{1.0f, 0.12f, 0.08f};

// Captions sit on top of buttons, so their raycasts are off; otherwise a press on the digits would
// land on the text and not on the button's own picture.
Text& UiText(GameObject& object, float fontSize) {
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetRaycastTarget(false);
    return text;
}
}  // namespace

gametemplate::Objects::ChangeBallButton& WidgetTemplates::MakeChangeBallButton(engine::Scene& scene, GameObject& canvasParent,
                                                                 const glm::vec2& anchoredPosition) {
    auto& object = UiBuild::Rect(scene, "ChangeBallButton", canvasParent, anchoredPosition, {170.0f, 170.0f});
    // Keeps its raycast setting, unlike the icon laid over it, so this is the picture that presses
    // land on.
    UiBuild::Picture(object, "ChangeBall");
    auto& button = object.AddComponent<engine::ui::Button>();
    UiBuild::Icon(scene, "ChangeBallIcon", object, "SwapArrows", GameSprites::kPanel, {0.0f, 0.0f}, {120.0f, 120.0f});
    auto& animator = object.AddComponent<engine::render::Animator>();
    // The factor is relative to the resting size: 1.12 swells the button by 12 percent, while 1.0
    // in the stop clip is neutral. Both triggers are registered under the widget's own constants,
    // so the names cannot drift apart.
    animator.AddTrigger(gametemplate::Objects::ChangeBallButton::kPlayTrigger, AnimationClip::Punch("Play", 1.12f, 0.6f));
    // A clip that changes nothing, so the trigger is used up instead of staying set.
    animator.AddTrigger(gametemplate::Objects::ChangeBallButton::kStopTrigger, AnimationClip::Punch("Stop", 1.0f, 0.05f));
    auto& widget = object.AddComponent<gametemplate::Objects::ChangeBallButton>();
    widget.SetButtonAnim(&animator);
    widget.SetChangeBallBtn(&button);
    return widget;
}

// Call this once the cannon has its own references, because the last step reads them, adds the
// counter and stores them again.
gametemplate::Objects::MoveCountObject& WidgetTemplates::MakeMoveCountObject(engine::Scene& scene, GameObject* parent,
                                                               gametemplate::Objects::ThrowBall& throwBall,
                                                               gametemplate::Objects::ChangeBallButton& changeBallButton,
                                                               const glm::vec3& position) {
    auto& object = scene.CreateObject("MoveCount", parent);
    object.transform().SetLocalPosition(position);
    // The digits get a child of their own so that the tilt turns them alone; the counter's root
    // and its particles keep their orientation.
    auto& label = scene.CreateObject("MoveCountText", &object);
    // Square to the camera, whose pitch it takes: upright text seen from above would lie flat and unreadable.
    label.transform().SetEulerAngles({StageBuilder::kCameraPitch, 0.0f, 0.0f});
    auto& text = label.AddComponent<engine::render::TextMesh>();
    text.SetCharacterSize(kMoveCountSize);
    text.SetText("0");
    // The low-moves warning, seen at arm's length: red sparks thrown out all round the digits and, played
    // with them, a red glow behind the digits that throbs twice a second.
    auto& warning = scene.CreateObject("WarningParticle", &object);
    auto& particle = ParticleBuild::Still(warning);
    particle.SetStartColor(kWarningRed);
    // With 12 sparks a second living 0.9 s, about 11 are in the air at once. At speed 0.7 each
    // travels roughly 0.63 units from where it starts.
    particle.SetRateOverTime(12.0f);
    particle.SetStartLifetime(0.9f);
    particle.SetStartSpeed(0.7f);
    particle.SetStartSize(0.35f);
    particle.SetShapeAngle(180.0f);
    particle.SetShapeRadius(0.3f);
    // Parented to the spark system rather than to the counter: the widget is given just one
    // particle reference, and the glow has to follow it.
    auto& glow = ParticleBuild::Still(scene.CreateObject("WarningGlow", &warning));
    glow.SetStartColor(kWarningRed.WithAlpha(0.6f));
    // No steady stream: a single particle is emitted at the start of each 0.5 s cycle. Since it
    // lives 1 s, two glows overlap at a time and the light swells without going out between beats.
    glow.SetRateOverTime(0.0f);
    glow.SetDuration(0.5f);
    glow.SetBursts({{0.0f, 1}});
    glow.SetStartLifetime(1.0f);
    glow.SetStartSpeed(0.0f);
    glow.SetStartSize(1.5f);

    auto& counter = object.AddComponent<gametemplate::Objects::MoveCountObject>();
    gametemplate::Objects::MoveCountObject::References refs;
    refs.MoveCountText = &text;
    refs.WarningParticle = &particle;
    refs.ThrowBall = &throwBall;
    refs.ChangeBallButton = &changeBallButton;
    counter.SetReferences(std::move(refs));

    // A copy of the cannon's whole reference set, with one field changed and then stored back.
    // Passing a freshly made set instead would wipe the cannon's other links.
    auto cannonRefs = throwBall.references();
    cannonRefs.moveCountObject = engine::Handle<gametemplate::Objects::IMoveCounter>(&counter);
    throwBall.SetReferences(std::move(cannonRefs));
    return counter;
}

gametemplate::Objects::BoosterButton& WidgetTemplates::MakeBoosterButton(engine::Scene& scene, GameObject& canvasParent,
                                                           const std::string& name, int price, int buyExtraCount,
                                                           const glm::vec2& anchoredPosition, const std::string& icon) {
    auto& object = UiBuild::Rect(scene, name.c_str(), canvasParent, anchoredPosition, {180.0f, 180.0f});
    auto& background = UiBuild::Picture(object, "BoosterAvailable");
    auto& button = object.AddComponent<engine::ui::Button>();
    // Above the middle and a little to the left, clear of both badges, which draw over it.
    if (!icon.empty()) UiBuild::Icon(scene, "BoosterIcon", object, icon, GameSprites::kPanel, {-4.0f, 10.0f}, {104.0f, 104.0f});

    // Both badges are dark under white captions, so each reads on the white button and on the floor.
    auto& countBadge = UiBuild::Rect(scene, "BoosterCountBackground", object, {60.0f, 60.0f}, {70.0f, 70.0f});
    UiBuild::Picture(countBadge, "CountBadge", kCountGreen);
    auto& countText = UiText(UiBuild::Rect(scene, "BoosterCountText", countBadge, {0.0f, 0.0f}, {70.0f, 70.0f}), 40.0f);

    // Hangs over the button's lower edge: centred at -80 and 56 high, it reaches down to -108,
    // while the 180-high button ends at -90.
    auto& priceBadge = UiBuild::Rect(scene, "BoosterPriceBackground", object, {0.0f, -80.0f}, {140.0f, 56.0f});
    auto& priceImage = UiBuild::Picture(priceBadge, "PriceAvailable", GameSprites::kNight);
    UiBuild::Icon(scene, "PriceCoin", priceBadge, "Coin", GameSprites::kCoinGold, {-40.0f, 0.0f}, {38.0f, 38.0f});
    // Shifted right to leave room for the coin. The 92-wide box centred at 16 ends at 62, inside
    // the badge's edge at 70.
    auto& priceText = UiText(UiBuild::Rect(scene, "BoosterPriceText", priceBadge, {16.0f, 0.0f}, {92.0f, 56.0f}), 34.0f);

    auto& widget = object.AddComponent<gametemplate::Objects::BoosterButton>();
    gametemplate::Objects::BoosterButton::References refs;
    refs.boosterPrice = price;
    refs.buyExtraCount = buyExtraCount;
    refs.button = &button;
    refs.BoosterCountText = &countText;
    refs.BoosterPriceText = &priceText;
    refs.BoosterCountBackground = &countBadge;
    refs.BoosterPriceBackground = &priceBadge;
    // The widget gets both sprite names for the price badge, and likewise for the background
    // below. The images were built with the available ones, so these names must match those used
    // above.
    refs.boosterPriceAvailable = "PriceAvailable";
    refs.boosterPriceNotAvailable = "PriceNotAvailable";
    refs.boosterPriceImage = &priceImage;
    refs.boosterBackgroundImage = &background;
    refs.boosterAvailable = "BoosterAvailable";
    refs.boosterNotAvailable = "BoosterNotAvailable";
    widget.SetReferences(std::move(refs));
    return widget;
}

gametemplate::Objects::UiParticleSystem& WidgetTemplates::MakeCoinParticle(engine::Scene& scene, GameObject& canvasParent) {
    auto& object = UiBuild::Rect(scene, "CoinParticle", canvasParent, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto& burst = object.AddComponent<engine::ui::UiParticleBurst>();
    // The burst is only configured here, and nothing starts it.
    burst.SetSprite("Coin");
    burst.SetColor(GameSprites::kCoinGold);  // the icon it flies to, so the player sees coins go in
    burst.SetParticleSize(56.0f);
    burst.SetFlightDuration(0.7f);
    burst.SetDurationJitter(0.15f);
    burst.SetSpread(90.0f);
    auto& system = object.AddComponent<gametemplate::Objects::UiParticleSystem>();
    system.SetType(gametemplate::Objects::UiParticleSystemType::Coin);
    system.SetParticleEffect(&burst);
    return system;
}

gametemplate::Objects::TutorialHandGesture& WidgetTemplates::MakeTutorialHandGesture(engine::Scene& scene, GameObject& canvasParent,
                                                                       int handCount) {
    // As large as the reference canvas and without a picture of its own, so it draws nothing and
    // merely holds the hands.
    auto& object = UiBuild::Rect(scene, "TutorialHandGesture", canvasParent, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    // Each hand is moved onto its piece when shown; where it starts does not matter.
    auto makeHand = [&](const std::string& name) -> GameObject& {
        auto& hand = UiBuild::Rect(scene, name, object, {0.0f, -200.0f}, {150.0f, 150.0f});
        // Positions now refer to the fingertip: placing the hand on a piece puts the finger there,
        // not the middle of the 150 x 150 picture.
        hand.GetComponent<RectTransform>()->SetPivot(gametemplate::Objects::TutorialHandGesture::kFingertip);
        // A shown hand covers the very thing the player should press, so presses must pass through
        // it.
        UiBuild::Picture(hand, "Hand").SetRaycastTarget(false);
        hand.SetActive(false);
        return hand;
    };
    std::vector<engine::Handle<GameObject>> hands;
    // A count of 7 gives Hand0 to Hand6; zero gives an empty list, and the extra hand below is
    // still made.
    for (int i = 0; i < handCount; ++i) hands.emplace_back(&makeHand("Hand" + std::to_string(i)));
    auto& extra = makeHand("HandGestureNew");
    auto& gesture = object.AddComponent<gametemplate::Objects::TutorialHandGesture>();
    gesture.SetHandGestureList(std::move(hands));
    gesture.SetHandGestureNew(&extra);
    return gesture;
}

gametemplate::Objects::LevelEndConfetti& WidgetTemplates::MakeLevelEndConfetti(engine::Scene& scene, GameObject* parent,
                                                                 const glm::vec3& position) {
    auto& object = scene.CreateObject("LevelEndConfetti", parent);
    object.transform().SetLocalPosition(position);
    // Paired by index with the offsets below; the loop's count of 3 must match the length of both
    // arrays.
    const Color colors[] = {Color(0.98f, 0.33f, 0.42f), Color(0.30f, 0.78f, 0.98f), Color(1.0f, 0.85f, 0.25f)};
    const float xs[] = {-3.0f, 0.0f, 3.0f};
    std::vector<engine::Handle<ParticleSystem>> systems;
    for (int i = 0; i < 3; ++i) {
        auto& burst = scene.CreateObject("Confetti" + std::to_string(i), &object);
        // Offsets are local to the confetti root: with the root at x 2.25 the bursts stand at
        // -0.75, 2.25 and 5.25 in its parent's space.
        burst.transform().SetLocalPosition({xs[i], 0.0f, 0.0f});
        auto& p = ParticleBuild::Still(burst);
        p.SetLoop(false);
        p.SetDuration(1.5f);
        // With no steady rate and no loop, the 60 pieces of the burst at time 0 are all that a
        // play emits, 180 over the three systems.
        p.SetRateOverTime(0.0f);
        p.SetBursts({{0.0f, 60}});
        p.SetStartColor(colors[i]);
        p.SetStartLifetime(2.0f);
        p.SetStartSpeed(6.0f);
        p.SetStartSize(0.12f);
        p.SetGravityModifier(0.6f);
        p.SetShapeAngle(35.0f);
        // Fixed seeds 11, 12 and 13 differ, so the three bursts do not scatter in the same
        // pattern.
        p.SetRandomSeed(static_cast<std::uint32_t>(11 + i));
        systems.emplace_back(&p);
    }
    auto& confetti = object.AddComponent<gametemplate::Objects::LevelEndConfetti>();
    confetti.SetParticleSystems(std::move(systems));
    return confetti;
}

gametemplate::Objects::ObjectDestroyer& WidgetTemplates::MakeObjectDestroyer(engine::Scene& scene, GameObject* parent,
                                                               const glm::vec3& position) {
    auto& object = scene.CreateObject("ObjectDestroyer", parent);
    object.transform().SetLocalPosition(position);
    auto& zone = object.AddComponent<engine::physics::BoxCollider>();
    // As a trigger the zone lets pieces fall into it; a solid box would catch them like a floor.
    zone.SetTrigger(true);
    zone.SetSize({40.0f, 2.0f, 60.0f});
    return object.AddComponent<gametemplate::Objects::ObjectDestroyer>();
}

}  // namespace kv::quill::game::scene
