#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/ConstrainToCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace kv::quill::gametemplate::Objects {

// The aim areas of the range booster, one low and one high area per supported width (index 0 for 9
// columns, 1 for 11, 2 for 13, 3 for 15), and a platform per width whose blend shape 0 raises it. The
// crosshair is held inside the current width's low area, or its high area while the booster is armed.
class RangeBoosterController final : public engine::ComponentT<RangeBoosterController> {
public:
    // What the scene wires: both area lists in width order, and the crosshair's constrain component.
    struct SceneRefs {
        std::vector<engine::Handle<engine::render::SkinnedMeshRenderer>> rangePlatforms;
        std::vector<engine::Handle<engine::physics::Collider>> rangeLow;
        std::vector<engine::Handle<engine::physics::Collider>> rangeHigh;
        engine::Handle<engine::input::ConstrainToCollider> constrainToCollider;
    };

    static constexpr float kPlatformEndKey = 80.0f;   // weight of a raised platform
    static constexpr float kPlatformStartKey = 0.0f;  // weight of a lowered platform
    static constexpr float kPlatformDuration = 1.0f;  // game seconds

    void Construct(engine::tween::TweenManager& tweens) { tweens_ = &tweens; }

    void SetSceneRefs(SceneRefs refs) { refs_ = std::move(refs); }
    const SceneRefs& sceneRefs() const { return refs_; }

    // A new board of that width: only its two areas are on, and the crosshair is bound to the low one.
    void SetRangeItems(int column);
    // The width index of the current board; a width without one keeps the last index found (0 at first).
    int GetIndex();
    // Raises the platform of the current width from 0 and binds the crosshair to the high area.
    void SetActive();
    // Lowers it from 80 (at once when isImmediate) and binds the crosshair to the low area.
    void SetDeActive(bool isImmediate);
    void SetRangeBoosterActive(bool isActive);
    void SetGlassItem() {}
    // Counts the armings, so the board side can tell an arming made after a throw from that throw's own.
    int ActivationCount() const { return activationCount_; }

    // The platform tween started last.
    const engine::tween::Tween& lastPlatformTween() const { return lastTween_; }

private:
    // A tween from one fixed weight to another; the width is looked up again for every value written.
    void TweenPlatform(float from, float to, float duration);
    engine::Handle<engine::physics::Collider> AreaAt(const std::vector<engine::Handle<engine::physics::Collider>>& list);
    void BindConstrain(const engine::Handle<engine::physics::Collider>& area);
    static void SetObjectActive(const engine::Handle<engine::physics::Collider>& collider, bool on);

    SceneRefs refs_;
    engine::tween::TweenManager* tweens_ = nullptr;
    engine::tween::Tween lastTween_;
    int _column = 0;
    int _columnToIndex = 0;
    int activationCount_ = 0;
};

}  // namespace kv::quill::gametemplate::Objects
