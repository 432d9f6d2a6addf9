/*
 * Listens to finger updates while enabled and adds each finger's world movement to the object's
 * position. Several held fingers therefore add up.
 */
#include "engine/input/DragTranslate.h"

#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/input/ConstrainToCollider.h"
#include "engine/input/Finger.h"
#include "engine/input/TouchManager.h"

namespace kv::engine::input {

void DragTranslate::OnEnable() {
    auto* manager = scene().GetSystem<TouchManager>();
    if (!manager) return;
    // The handler captures a handle rather than this, so a report that comes after the component
    // is gone finds null.
    Handle<DragTranslate> self(this);
    subscription_ = manager->onFingerUpdate().Add([self](const Finger& finger) {
        if (auto* me = self.get(); me && me->isActiveAndEnabled()) me->Translate(finger);
    });
}

void DragTranslate::OnDisable() {
    // The member is emptied before Dispose, so a repeated disable finds nothing to drop.
    if (auto s = std::exchange(subscription_, nullptr)) s->Dispose();
}

void DragTranslate::Translate(const Finger& finger) {
    const glm::vec3 delta = finger.WorldDelta();
    if (delta == glm::vec3(0.0f)) return;
    transform().SetPosition(transform().position() + delta);
    if (auto* constraint = gameObject().GetComponent<ConstrainToCollider>(); constraint && constraint->isActiveAndEnabled())
        constraint->Apply();
}

}  // namespace kv::engine::input
