#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Ray.h"

namespace kv::engine::physics {

// An infinite plane through a point, facing along a normal (the aim plane the finger is projected on).
struct Plane {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};

    // Distance along the ray to the plane; none when the ray runs parallel to it or the plane lies behind.
    std::optional<float> Raycast(const Ray& ray) const {
        const float denom = glm::dot(normal, ray.direction);
        if (std::fabs(denom) < 1e-8f) return std::nullopt;
        const float t = glm::dot(point - ray.origin, normal) / denom;
        if (t < 0.0f) return std::nullopt;
        return t;
    }
};

}  // namespace kv::engine::physics
