#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace kv::engine::physics {

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    if (cache_.known && cache_.changes == t.worldChanges()) return cache_.shape;
    const glm::vec3 s = glm::abs(t.lossyScale());
    cache_.shape = WorldSphere{t.TransformPoint(center_), std::fabs(radius_) * std::max({s.x, s.y, s.z})};
    cache_.changes = t.worldChanges();  // read after the placement was worked out, which remembers it
    cache_.known = true;
    return cache_.shape;
}

}  // namespace kv::engine::physics
