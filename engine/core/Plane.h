#pragma once
#include <cmath>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Ray.h"

namespace kv::engine {

// An infinite plane through a point, with a unit normal.
class Plane {
public:
    // The plane facing the viewer at z = 0.
    Plane() : Plane({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.0f}) {}
    Plane(const glm::vec3& normal, const glm::vec3& point)
        : normal_(glm::normalize(normal)), distance_(glm::dot(glm::normalize(normal), point)) {}

    const glm::vec3& normal() const { return normal_; }
    // Signed distance of the plane from the origin along the normal.
    float distance() const { return distance_; }
    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal_, p) - distance_; }
    // Distance along the ray to the plane; none when the ray runs parallel to it or the plane lies behind.
    std::optional<float> Raycast(const Ray& ray) const {
        const float denom = glm::dot(normal_, ray.direction);
        if (std::fabs(denom) < 1e-8f) return std::nullopt;
        const float t = (distance_ - glm::dot(normal_, ray.origin)) / denom;
        if (t < 0.0f) return std::nullopt;
        return t;
    }

private:
    glm::vec3 normal_;
    float distance_;
};

}  // namespace kv::engine
