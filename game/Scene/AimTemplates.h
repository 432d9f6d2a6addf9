#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Plane.h"
#include "engine/core/Scene.h"
#include "engine/input/ChaseFollow.h"
#include "engine/input/ConstrainToCollider.h"
#include "engine/input/DragTranslate.h"
#include "engine/render/LineRenderer.h"
#include "game/Scripts/Level/QuillTouchHelper.h"
#include "game/Scripts/Objects/TargetObject.h"
#include "game/Scripts/Objects/TrajectoryController.h"

namespace kv::quill::game::scene {

// The aiming pieces of the scene: the crosshair the finger drags, the aim line on the cannon, the touch
// bridge, and the plane fingers are put on.
class AimTemplates {
public:
    // Fingers land on the board's own plane, so the crosshair sits among the slots.
    static engine::Plane AimPlane() { return engine::Plane({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}); }
    static constexpr float kCrosshairRadius = 0.1f;
    // The crosshair sprite's width in world units.
    static constexpr float kCrosshairSize = 0.8f;
    // The crosshair stands on the finger (held inside its aim area): an aim that trails the finger throws
    // somewhere else than the player sees after a quick drag.
    static constexpr float kChaseDamping = engine::input::ChaseFollow::kSnap;

    struct Crosshair {
        engine::GameObject* root = nullptr;       // a scene root: the aim line ends under it
        engine::GameObject* fingerPoint = nullptr;  // dragged by the finger, unclamped
        gametemplate::Objects::TargetObject* targetObject = nullptr;  // on the root's child, hidden until a press
        engine::input::ChaseFollow* chaseFollow = nullptr;
        engine::input::ConstrainToCollider* constrain = nullptr;  // bound to an aim area by the range booster
        engine::input::DragTranslate* dragTranslate = nullptr;
    };

    // The finger point moves with the finger; the crosshair root chases it, held inside its aim area.
    static Crosshair MakeCrosshair(engine::Scene& scene);
    // The aim line's component on the cannon's line renderer object, ending at the crosshair.
    static gametemplate::Objects::TrajectoryController& AddTrajectory(engine::render::LineRenderer& aimLine,
                                                        const Crosshair& crosshair);
    // The touch bridge over the crosshair and the aim line; it still needs its injections.
    static gametemplate::level::QuillTouchHelper& MakeTouchHelper(engine::Scene& scene, const Crosshair& crosshair,
                                                    gametemplate::Objects::TrajectoryController& trajectory);
    // Gives the scene's touch manager aim-plane positions through the main camera.
    static void InstallAimPlane(engine::Scene& scene);
};

}  // namespace kv::quill::game::scene
