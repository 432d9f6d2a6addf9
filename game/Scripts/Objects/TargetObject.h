#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scripts/Level/ContainerItem.h"

namespace kv::quill::gametemplate::Objects {

// The crosshair: a sprite with a trigger that remembers the board slot it last overlapped. It sits on a
// child of its root; the root is what the finger moves.
class TargetObject final : public engine::ComponentT<TargetObject>, public engine::physics::ITriggerHandler {
public:
    // What the scene wires.
    struct SceneRefs {
        engine::Handle<engine::physics::Collider> collider;
        engine::Handle<engine::render::SpriteRenderer> spriteRenderer;
        engine::Handle<engine::Transform> root;
    };

    void SetSceneRefs(SceneRefs refs) { refs_ = std::move(refs); }

    // Shows the crosshair for a new press and switches its trigger on. The slot of the previous press is
    // forgotten, so a quick tap never throws at it.
    void ActivateTargetObject();
    // Hides it and switches the trigger off; the remembered slot stays.
    void DeactivateTargetObject();
    // The slot last reported, or none (also once that slot's object is gone).
    const engine::Handle<level::ContainerItem>& GetCurrentContainerItem() const { return _currentContainerItem; }
    void ChangeCrosshairColor(const engine::render::Color& color);
    // The sprite's transform, which the cannon turns towards.
    engine::Transform& GetTargetTransform() { return transform(); }
    engine::Transform* Root() const { return refs_.root.get(); }

    // A slot collider in the trigger becomes the remembered slot (none for an empty place); anything
    // else leaves it as it is. With several overlapping, the one reported last wins.
    void OnTriggerStay(engine::physics::Collider& other) override;
    // Runs that rule now over what the trigger covers where the crosshair stands, as the next physics step
    // would: a crosshair just moved to the finger then names the slot under the finger in the same frame.
    void RefreshCurrentContainerItem();

private:
    SceneRefs refs_;
    engine::Handle<level::ContainerItem> _currentContainerItem;
};

}  // namespace kv::quill::gametemplate::Objects
