#pragma once
#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace kv::engine::physics {

// The collider a ray cast met first, where, and how far along the ray.
struct RaycastHit {
    Handle<Collider> collider;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

}  // namespace kv::engine::physics
