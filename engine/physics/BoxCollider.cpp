/*
 * Builds the world box from the transform anew on each call.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace kv::engine::physics {

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    // abs keeps a mirrored scale positive: size 2 at scale -3 gives half 3.
    const glm::vec3 half = glm::abs(size_ * t.lossyScale()) * 0.5f;
    return WorldBox{t.TransformPoint(center_), glm::mat3_cast(glm::normalize(t.rotation())), half};
}

}  // namespace kv::engine::physics
