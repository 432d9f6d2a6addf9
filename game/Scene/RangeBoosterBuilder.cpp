/*
 * Builds, under one "RangeBooster" object, three things for each board width: a low trigger box, a
 * high one that starts at the same near edge but reaches further, and a thin platform over just
 * the depth between their far edges. Both helpers take the width's fit from LevelContainer and the
 * row edges from AimAreas, which keeps areas and platforms lined up with the board. Make gathers
 * the handles by width, adds the crosshair's constraint and passes everything to the controller.
 */
#include "game/Scene/RangeBoosterBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Scene/AimAreas.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/LevelContainer.h"

namespace kv::quill::game::scene {

using engine::GameObject;
using engine::Handle;
using gametemplate::level::BoardModel;
using gametemplate::level::LevelContainer;

namespace {
// Each width needs a fit in LevelContainer, because the helpers below read the result of FitOf
// straight away.
constexpr int kWidths[] = {9, 11, 13, 15};
using gametemplate::scene::AimAreas;

Handle<engine::physics::Collider> MakeArea(engine::Scene& scene, GameObject& parent, const std::string& name,
                                           int width, int rows) {
    const float nearZ = AimAreas::NearZ(), farZ = AimAreas::FarZ(rows);
    const auto fit = LevelContainer::FitOf(width);
    // Counts the gaps between columns, not the columns: width 9 gives 8 steps of kOffsetX.
    const float boardWidth = BoardModel::kOffsetX * static_cast<float>(width - 1);
    GameObject& area = scene.CreateObject(name, &parent);
    // Aim areas are only shapes to clamp to: no ray or side lamp should ever meet them.
    area.SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    // A box extends equally both ways from its position, so this is the midpoint: half the board's
    // width past stageOffsetX, and halfway between the near and far edges, which are relative to
    // the board's base.
    area.transform().SetPosition(
        glm::vec3(fit->stageOffsetX + boardWidth * 0.5f, 0.0f, LevelContainer::kBasePosition.z + (nearZ + farZ) * 0.5f));
    auto& box = area.AddComponent<engine::physics::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(glm::vec3(boardWidth, 0.1f, farZ - nearZ));
    area.SetActive(false);
    return Handle<engine::physics::Collider>(&box);
}

// The strip beyond the low area that shows the booster is armed: lowered it hides under the stage floor,
// raised (weight 80) it stands just above the floor under the far rows.
Handle<engine::render::SkinnedMeshRenderer> MakePlatform(engine::Scene& scene, GameObject& parent, int width) {
    const auto fit = LevelContainer::FitOf(width);
    const float boardWidth = BoardModel::kOffsetX * static_cast<float>(width - 1);
    // Starting at the low area's far edge keeps the strip off the rows that can be aimed at
    // without the booster.
    const float fromZ = AimAreas::FarZ(AimAreas::kLowAimRows), toZ = AimAreas::FarZ(AimAreas::kHighAimRows);
    GameObject& platform = scene.CreateObject("Platform" + std::to_string(width), &parent);
    platform.transform().SetPosition(glm::vec3(fit->stageOffsetX + boardWidth * 0.5f, -0.6f,
                                               LevelContainer::kBasePosition.z + (fromZ + toZ) * 0.5f));
    platform.transform().SetLocalScale(glm::vec3(boardWidth * 0.9f, 0.05f, toZ - fromZ));
    auto& mesh = platform.AddComponent<engine::render::SkinnedMeshRenderer>(engine::render::MeshKind::Box);
    mesh.SetBlendShapes({glm::vec3(0.0f, 0.6f, 0.0f)});
    mesh.SetSharedMaterial(engine::render::Material::Create("RangePlatform", engine::render::Color(0.96f, 0.58f, 0.16f, 0.35f)));
    return Handle<engine::render::SkinnedMeshRenderer>(&mesh);
}
}  // namespace

gametemplate::Objects::RangeBoosterController& RangeBoosterBuilder::Make(
    engine::Scene& scene, Handle<engine::input::ConstrainToCollider> crosshair) {
    GameObject& object = scene.CreateObject("RangeBooster");
    gametemplate::Objects::RangeBoosterController::SceneRefs refs;
    // The three lists grow together, so one index means the same width in each: index 2 is width
    // 13 everywhere.
    for (int width : kWidths) {
        refs.rangeLow.push_back(MakeArea(scene, object, "Low" + std::to_string(width), width, AimAreas::kLowAimRows));
        refs.rangeHigh.push_back(MakeArea(scene, object, "High" + std::to_string(width), width, AimAreas::kHighAimRows));
        refs.rangePlatforms.push_back(MakePlatform(scene, object, width));
    }
    refs.constrainToCollider = std::move(crosshair);
    auto& controller = object.AddComponent<gametemplate::Objects::RangeBoosterController>();
    controller.SetSceneRefs(std::move(refs));
    return controller;
}

}  // namespace kv::quill::game::scene
