/*
 * Each update picks a share of the remaining gap and moves by it. A live followed transform wins
 * over the fixed point, which is used again once the transform is gone.
 */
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
    // Taken apart because infinity times a zero dt is NaN in the formula below.
    if (std::isinf(damping_)) return MoveBy(1.0f);
    const float dt = scene().time().deltaTime();
    // With damping 10, one step of 0.1 s closes about 63% of the gap, and two of 0.05 s close the
    // same.
    MoveBy(damping_ > 0.0f ? 1.0f - std::exp(-damping_ * dt) : 0.0f);
}

void ChaseFollow::MoveBy(float share) {
    const auto target = destination();
    if (!target) return;
    const glm::vec3 from = transform().position();
    // A full share uses the target itself, so rounding cannot leave the object just short of it.
    const glm::vec3 to = share >= 1.0f ? *target : from + (*target - from) * share;
    if (to == from) return;
    transform().SetPosition(to);
    if (auto* constraint = gameObject().GetComponent<ConstrainToCollider>(); constraint && constraint->isActiveAndEnabled())
        constraint->Apply();
}

}  // namespace kv::engine::input
