#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace kv::engine::physics {

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const glm::vec3 s = glm::abs(t.lossyScale());
    return WorldSphere{t.TransformPoint(center_), std::fabs(radius_) * std::max({s.x, s.y, s.z})};
}

}  // namespace kv::engine::physics
