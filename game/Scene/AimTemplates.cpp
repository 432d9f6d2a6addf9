/*
 * Builds the aiming rig and links its parts by handles. MakeCrosshair comes first: the finger
 * point is the chase target of the crosshair root, and the sprite under that root carries the
 * collider, the renderer and the TargetObject. AddTrajectory and MakeTouchHelper then take the
 * returned Crosshair and follow its pointers without a check, so it has to be a filled one.
 * InstallAimPlane stands apart and needs just the scene's touch manager.
 */
#include "game/Scene/AimTemplates.h"

#include <memory>

#include "engine/input/TouchManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CameraScreenToWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace kv::quill::game::scene {

using engine::GameObject;
using engine::Handle;

AimTemplates::Crosshair AimTemplates::MakeCrosshair(engine::Scene& scene) {
    Crosshair c;
    c.fingerPoint = &scene.CreateObject("FingerPoint");
    c.dragTranslate = &c.fingerPoint->AddComponent<engine::input::DragTranslate>();

    c.root = &scene.CreateObject("CrosshairRoot");
    c.chaseFollow = &c.root->AddComponent<engine::input::ChaseFollow>();
    c.chaseFollow->SetDamping(kChaseDamping);
    c.chaseFollow->SetDestinationTransform(Handle<engine::Transform>(&c.fingerPoint->transform()));
    // Added without a collider to hold to; the component is handed out in the result so the range
    // booster's builder can bind it.
    c.constrain = &c.root->AddComponent<engine::input::ConstrainToCollider>();

    GameObject& sprite = scene.CreateObject("Crosshair", c.root);
    auto& collider = sprite.AddComponent<engine::physics::SphereCollider>();
    collider.SetRadius(kCrosshairRadius);
    collider.SetTrigger(true);
    // Off separately from the inactive object below: activating the object is one step, enabling
    // this collider another, and TargetObject gets its handle for that.
    collider.SetEnabled(false);
    auto& renderer = sprite.AddComponent<engine::render::SpriteRenderer>();
    renderer.SetSprite("Crosshair");
    // About a piece across, so its ring and dark rim read round the piece it is on.
    renderer.SetSize(glm::vec2(kCrosshairSize));
    renderer.SetOverlay(true);  // seen over the pieces it aims at
    sprite.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    sprite.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // lies flat, facing the camera above
    c.targetObject = &sprite.AddComponent<gametemplate::Objects::TargetObject>();
    c.targetObject->SetSceneRefs({Handle<engine::physics::Collider>(&collider), Handle(&renderer),
                                  Handle<engine::Transform>(&c.root->transform())});
    sprite.SetActive(false);
    return c;
}

gametemplate::Objects::TrajectoryController& AimTemplates::AddTrajectory(engine::render::LineRenderer& aimLine,
                                                           const Crosshair& crosshair) {
    auto& trajectory = aimLine.gameObject().AddComponent<gametemplate::Objects::TrajectoryController>();
    trajectory.line = Handle(&aimLine);
    // The sprite's own transform, a child of the root, so the line's end moves along with the
    // chase.
    trajectory.Target = Handle<engine::Transform>(&crosshair.targetObject->transform());
    return trajectory;
}

gametemplate::level::QuillTouchHelper& AimTemplates::MakeTouchHelper(engine::Scene& scene, const Crosshair& crosshair,
                                                       gametemplate::Objects::TrajectoryController& trajectory) {
    auto& helper = scene.CreateObject("QuillTouchHelper").AddComponent<gametemplate::level::QuillTouchHelper>();
    helper.SetSceneRefs({Handle(crosshair.chaseFollow), Handle(crosshair.dragTranslate), Handle(crosshair.targetObject),
                         Handle(&trajectory)});
    return helper;
}

void AimTemplates::InstallAimPlane(engine::Scene& scene) {
    // A scene without a touch manager is left as it is, so the manager has to exist before this
    // call.
    if (auto* touch = scene.GetSystem<engine::input::TouchManager>())
        touch->SetScreenToWorld(std::make_shared<engine::render::CameraScreenToWorld>(scene, AimPlane()));
}

}  // namespace kv::quill::game::scene
