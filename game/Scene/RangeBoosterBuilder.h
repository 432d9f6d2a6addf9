#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/input/ConstrainToCollider.h"
#include "game/Scripts/Objects/RangeBoosterController.h"

namespace kv::quill::game::scene {

// The range booster's aim areas: for each supported width a low area over the first rows and a high one
// reaching further up the board, as boxes the crosshair is held inside.
class RangeBoosterBuilder {
public:
    static gametemplate::Objects::RangeBoosterController& Make(
        engine::Scene& scene, engine::Handle<engine::input::ConstrainToCollider> crosshair);
};

}  // namespace kv::quill::game::scene
