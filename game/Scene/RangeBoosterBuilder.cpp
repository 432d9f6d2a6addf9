#include "game/Scene/RangeBoosterBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/LevelContainer.h"

namespace kv::quill::game::scene {

using engine::GameObject;
using engine::Handle;
using gametemplate::level::BoardModel;
using gametemplate::level::LevelContainer;

namespace {
constexpr int kWidths[] = {9, 11, 13, 15};
constexpr float kLowDepth = 3.0f;   // rows 0 to 5
constexpr float kHighDepth = 6.0f;  // rows 0 to 11

Handle<engine::physics::Collider> MakeArea(engine::Scene& scene, GameObject& parent, const std::string& name,
                                           int width, float depth) {
    const auto fit = LevelContainer::FitOf(width);
    const float boardWidth = BoardModel::kOffsetX * static_cast<float>(width - 1);
    GameObject& area = scene.CreateObject(name, &parent);
    // Aim areas are only shapes to clamp to: no ray or side lamp should ever meet them.
    area.SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    area.transform().SetPosition(
        glm::vec3(fit->stageOffsetX + boardWidth * 0.5f, 0.0f, LevelContainer::kBasePosition.z + depth * 0.5f));
    auto& box = area.AddComponent<engine::physics::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(glm::vec3(boardWidth, 0.1f, depth));
    area.SetActive(false);
    return Handle<engine::physics::Collider>(&box);
}
}  // namespace

gametemplate::Objects::RangeBoosterController& RangeBoosterBuilder::Make(
    engine::Scene& scene, Handle<engine::input::ConstrainToCollider> crosshair) {
    GameObject& object = scene.CreateObject("RangeBooster");
    gametemplate::Objects::RangeBoosterController::SceneRefs refs;
    for (int width : kWidths) {
        refs.rangeLow.push_back(MakeArea(scene, object, "Low" + std::to_string(width), width, kLowDepth));
        refs.rangeHigh.push_back(MakeArea(scene, object, "High" + std::to_string(width), width, kHighDepth));
    }
    refs.constrainToCollider = std::move(crosshair);
    auto& controller = object.AddComponent<gametemplate::Objects::RangeBoosterController>();
    controller.SetSceneRefs(std::move(refs));
    return controller;
}

}  // namespace kv::quill::game::scene
