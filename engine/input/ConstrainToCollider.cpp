/*
 * Reads the collider's shape afresh on each call and writes the position only when the closest
 * point differs.
 */
#include "engine/input/ConstrainToCollider.h"

#include "engine/core/Transform.h"

namespace kv::engine::input {

void ConstrainToCollider::Apply() {
    const physics::Collider* c = collider_.get();
    if (!c) return;
    const glm::vec3 p = transform().position();
    const glm::vec3 q = c->ClosestPoint(p);
    if (q != p) transform().SetPosition(q);
}

}  // namespace kv::engine::input
