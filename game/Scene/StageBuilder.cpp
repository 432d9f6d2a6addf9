/*
 * Builds the stage in world space: a LevelContainer object with its slot root and star position,
 * and beside it a tree of switched-off platforms, one per board width, each with a floor and two
 * rows of lamps. LevelContainer::FitOf supplies the offsets for each width, so lamps, floor and
 * camera agree with where the fitted board stands. The platform loop fills the container's lists
 * and a SceneRefs, which is handed over once everything exists. MakeMainCamera is separate and can
 * run before or after MakeStage.
 */
#include "game/Scene/StageBuilder.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/LightPlatforms.h"
#include "game/Scripts/Objects/SideLamp.h"

namespace kv::quill::game::scene {

using engine::GameObject;
using engine::Handle;
using engine::render::Color;
using engine::render::Material;
using engine::render::MeshKind;
using engine::render::MeshRenderer;
using gametemplate::level::BoardModel;
using gametemplate::level::LevelContainer;
using gametemplate::level::LightPlatforms;
using gametemplate::Objects::SideLamp;

namespace {
// LevelContainer::FitOf must have a fit for each width listed here, because MakeStage dereferences
// its result directly.
constexpr int kWidths[] = {9, 11, 13, 15};

// One lamp: a post with a collider the wall pieces' side rays hit, and the flash it plays.
SideLamp& MakeLamp(engine::Scene& scene, GameObject& platform, const std::string& name, const glm::vec3& position,
                   const std::shared_ptr<Material>& postMaterial) {
    GameObject& lamp = scene.CreateObject(name, &platform);
    lamp.transform().SetPosition(position);
    auto& collider = lamp.AddComponent<engine::physics::BoxCollider>();
    // As deep as a row, so every row's ray meets one lamp.
    collider.SetSize(glm::vec3(0.2f, 0.6f, BoardModel::kOffsetZ));
    // The mesh gets its own child so that this scale thins the post alone; the collider and the
    // flash hang on the lamp and keep their sizes.
    GameObject& post = scene.CreateObject("Post", &lamp);
    post.transform().SetLocalScale(glm::vec3(0.12f, 0.3f, 0.12f));
    post.AddComponent<MeshRenderer>(MeshKind::Cylinder).SetSharedMaterial(postMaterial);

    GameObject& flash = scene.CreateObject("Flash", &lamp);
    auto& particle = flash.AddComponent<engine::render::ParticleSystem>();
    // With no loop, no play on awake, a zero rate and one burst of 10 at time 0, the flash is a
    // single puff that waits until something plays it.
    particle.SetLoop(false);
    particle.SetPlayOnAwake(false);
    particle.SetDuration(0.6f);
    particle.SetStartLifetime(0.5f);
    particle.SetStartSpeed(0.8f);
    particle.SetStartSize(0.1f);
    particle.SetRateOverTime(0.0f);
    particle.SetBursts({{0.0f, 10}});
    particle.renderer().SetSharedMaterial(Material::Create("LampFlash", Color::White()));

    auto& side = lamp.AddComponent<SideLamp>();
    side.SetParticle(Handle<engine::render::ParticleSystem>(&particle));
    return side;
}
}  // namespace

LevelContainer& StageBuilder::MakeStage(engine::Scene& scene, const gametemplate::Config::LightMaterialWrapper& lights,
                                        Handle<GameObject> cannon, Handle<GameObject> moveCounter) {
    GameObject& stageObject = scene.CreateObject("LevelContainer");
    stageObject.transform().SetPosition(LevelContainer::kBasePosition);
    GameObject& root = scene.CreateObject("Root", &stageObject);
    GameObject& star = scene.CreateObject("StarPositions", &stageObject);
    // Local to the container, so it travels with it: at the base position it stands at
    // kBasePosition + (2, 0.5, 3).
    star.transform().SetLocalPosition(glm::vec3(2.0f, 0.5f, 3.0f));

    auto floorMaterial = Material::Create("Platform", Color(0.16f, 0.17f, 0.22f));
    auto postMaterial = Material::Create("LampPost", Color(0.55f, 0.57f, 0.62f));
    // Made without a parent, not under stageObject, so moving the container leaves the floors and
    // lamps in place.
    GameObject& platforms = scene.CreateObject("Platforms");
    auto& stage = stageObject.AddComponent<LevelContainer>();
    LevelContainer::SceneRefs refs;
    for (int width : kWidths) {
        const auto fit = LevelContainer::FitOf(width);
        GameObject& platform = scene.CreateObject("Platform" + std::to_string(width), &platforms);
        // Off before its lamps are made, so none wakes up playing.
        platform.SetActive(false);
        // Where the board's walls stand in the world once the stage is fitted to this width.
        const float leftX = fit->stageOffsetX - kLampGap;
        // There is one column step fewer than columns: for width 9 the right wall is 8 * kOffsetX
        // from the left one, and the two lamp rows are 0.9 further apart than the walls.
        const float rightX = fit->stageOffsetX + BoardModel::kOffsetX * static_cast<float>(width - 1) + kLampGap;
        const float length = BoardModel::kOffsetZ * static_cast<float>(kLampsPerWall);

        GameObject& floor = scene.CreateObject("Floor", &platform);
        // Centre and scale work together: along z the box runs from 0.5 before the first lamp to a
        // full row step past the last one, and along x it reaches 0.2 beyond each lamp row.
        floor.transform().SetPosition(glm::vec3((leftX + rightX) * 0.5f, -0.32f,
                                                LevelContainer::kBasePosition.z + length * 0.5f - 0.25f));
        floor.transform().SetLocalScale(glm::vec3(rightX - leftX + 0.4f, 0.08f, length + 0.5f));
        floor.AddComponent<MeshRenderer>(MeshKind::Box).SetSharedMaterial(floorMaterial);

        auto& show = platform.AddComponent<LightPlatforms>();
        show.LightMaterialWrapper = lights;
        for (int k = 0; k < kLampsPerWall; ++k) {
            // Lamp k on the left and lamp k on the right share this z, so an index means the same
            // row in both lists: 0 is at the base z, 13 is thirteen row steps further.
            const float z = LevelContainer::kBasePosition.z + BoardModel::kOffsetZ * static_cast<float>(k);
            show.SideLampsLeft.emplace_back(
                MakeLamp(scene, platform, "LampLeft" + std::to_string(k), glm::vec3(leftX, 0.0f, z), postMaterial));
            show.SideLampsRight.emplace_back(
                MakeLamp(scene, platform, "LampRight" + std::to_string(k), glm::vec3(rightX, 0.0f, z), postMaterial));
        }
        // Platforms and lightPlatforms grow together in the order of kWidths, so index 0 is width
        // 9 in both and index 3 is width 15.
        stage.Platforms.emplace_back(platform.transform());
        refs.lightPlatforms.emplace_back(show);
    }
    refs.throwBallSceneObject = std::move(cannon);
    refs.moveCountSceneObject = std::move(moveCounter);
    refs.root = Handle<engine::Transform>(root.transform());
    refs.starPositions = Handle<engine::Transform>(star.transform());
    // The refs are moved away here, so this must follow the loop that fills lightPlatforms.
    stage.SetSceneRefs(std::move(refs));
    return stage;
}

engine::render::Camera& StageBuilder::MakeMainCamera(engine::Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    // Position and field of view come from the same fit and must be changed together; the pitch is
    // shared with the move counter's text, which tilts by kCameraPitch to face this camera.
    const auto fit = LevelContainer::FitOf(9);
    object.transform().SetPosition(fit->cameraPosition);
    object.transform().SetEulerAngles(glm::vec3(kCameraPitch, 0.0f, 0.0f));
    auto& camera = object.AddComponent<engine::render::Camera>();
    camera.SetFieldOfView(fit->fieldOfView);
    return camera;
}

}  // namespace kv::quill::game::scene
