#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Objects/BoosterButton.h"
#include "game/Scripts/Objects/ChangeBallButton.h"
#include "game/Scripts/Objects/LevelEndConfetti.h"
#include "game/Scripts/Objects/MoveCountObject.h"
#include "game/Scripts/Objects/ObjectDestroyer.h"
#include "game/Scripts/Objects/ThrowBall.h"
#include "game/Scripts/Objects/TutorialHandGesture.h"
#include "game/Scripts/Objects/UiParticleSystem.h"

namespace kv::quill::game::scene {

// The in-game widgets as the real scene and the tests build them. UI widgets go under a canvas (or an object
// beneath one); the others stand in the world. Widgets that take injections still need them (register them
// with the scope).
class WidgetTemplates {
public:
    // The round swap button with its two arrows, pulsing on "Play"; its click is left for the board side.
    static gametemplate::Objects::ChangeBallButton& MakeChangeBallButton(engine::Scene& scene, engine::GameObject& canvasParent,
                                                           const glm::vec2& anchoredPosition = {-330.0f, -760.0f});
    // Height of the counter's digits in world units: about 45 pixels on a 540 x 960 screen.
    static constexpr float kMoveCountSize = 0.5f;
    // The moves-left counter beside the cannon, linked both ways with the cannon and to the swap button.
    static gametemplate::Objects::MoveCountObject& MakeMoveCountObject(engine::Scene& scene, engine::GameObject* parent,
                                                         gametemplate::Objects::ThrowBall& throwBall,
                                                         gametemplate::Objects::ChangeBallButton& changeBallButton,
                                                         const glm::vec3& position = {3.6f, 0.3f, -2.6f});
    // A booster button with its icon (a sprite name; none when empty) and its count and price badges.
    static gametemplate::Objects::BoosterButton& MakeBoosterButton(engine::Scene& scene, engine::GameObject& canvasParent,
                                                     const std::string& name, int price, int buyExtraCount,
                                                     const glm::vec2& anchoredPosition, const std::string& icon = {});
    // The coin flight the game-play screen clones: one coin sprite that flies to its target.
    static gametemplate::Objects::UiParticleSystem& MakeCoinParticle(engine::Scene& scene, engine::GameObject& canvasParent);
    // handCount pointing hands and the extra hand, all hidden, their pivots at their fingertips; the tutorial
    // shows them and the widget keeps a shown one on its piece.
    static gametemplate::Objects::TutorialHandGesture& MakeTutorialHandGesture(engine::Scene& scene, engine::GameObject& canvasParent,
                                                                 int handCount = 7);
    // Three confetti bursts over the board.
    static gametemplate::Objects::LevelEndConfetti& MakeLevelEndConfetti(engine::Scene& scene, engine::GameObject* parent,
                                                           const glm::vec3& position = {2.25f, 4.0f, 3.0f});
    // A wide trigger under the stage that removes every piece falling into it.
    static gametemplate::Objects::ObjectDestroyer& MakeObjectDestroyer(engine::Scene& scene, engine::GameObject* parent,
                                                         const glm::vec3& position = {2.25f, -6.0f, 4.0f});
};

}  // namespace kv::quill::game::scene
