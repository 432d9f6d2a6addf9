#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/ConstrainToCollider.h"
#include "engine/physics/Collider.h"

namespace kv::quill::gametemplate::Objects {

// The aim areas of the range booster, one low and one high area per supported width (index 0 for 9
// columns, 1 for 11, 2 for 13, 3 for 15). The crosshair is held inside the current width's low area.
class RangeBoosterController final : public engine::ComponentT<RangeBoosterController> {
public:
    // What the scene wires: both area lists in width order, and the crosshair's constrain component.
    struct SceneRefs {
        std::vector<engine::Handle<engine::physics::Collider>> rangeLow;
        std::vector<engine::Handle<engine::physics::Collider>> rangeHigh;
        engine::Handle<engine::input::ConstrainToCollider> constrainToCollider;
    };

    void SetSceneRefs(SceneRefs refs) { refs_ = std::move(refs); }
    const SceneRefs& sceneRefs() const { return refs_; }

    // A new board of that width: only its two areas are on, and the crosshair is bound to the low one.
    void SetRangeItems(int column);
    // The width index of the current board; a width without one keeps the last index found (0 at first).
    int GetIndex();

private:
    static void SetObjectActive(const engine::Handle<engine::physics::Collider>& collider, bool on);

    SceneRefs refs_;
    int _column = 0;
    int _columnToIndex = 0;
};

}  // namespace kv::quill::gametemplate::Objects
