/*
 * Ties a component's own enabled flag to its owner's state: flipping the flag makes the scene
 * deliver callbacks only while the owner is active in the hierarchy.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace kv::engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !IsDestroyPending();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_) owner_->scene().NoteStructureChanged();
    // With an inactive owner only the flag changes; RefreshActive hands the component to the scene
    // later.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled)
        owner_->scene().AwakeAndEnable(*this);
    else
        owner_->scene().DisableIfDelivered(*this);
}

}  // namespace kv::engine
