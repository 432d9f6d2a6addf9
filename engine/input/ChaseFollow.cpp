#include "engine/input/ChaseFollow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ConstrainToCollider.h"

namespace kv::engine::input {

std::optional<glm::vec3> ChaseFollow::destination() const {
    if (const Transform* t = destinationTransform_.get()) return t->position();
    return destination_;
}

void ChaseFollow::SetPosition(const glm::vec3& world) {
    transform().SetPosition(world);
    destination_ = world;
    if (Transform* t = destinationTransform_.get()) t->SetPosition(world);
}

void ChaseFollow::Update() {
    const auto target = destination();
    if (!target) return;
    const glm::vec3 from = transform().position();
    glm::vec3 to = *target;
    if (!std::isinf(damping_)) {
        const float dt = scene().time().deltaTime();
        const float share = damping_ > 0.0f ? 1.0f - std::exp(-damping_ * dt) : 0.0f;
        to = from + (*target - from) * share;
    }
    if (to == from) return;
    transform().SetPosition(to);
    if (auto* constraint = gameObject().GetComponent<ConstrainToCollider>(); constraint && constraint->isActiveAndEnabled())
        constraint->Apply();
}

}  // namespace kv::engine::input
