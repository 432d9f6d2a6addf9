/*
 * Keeps a plane as a unit normal and its offset from the origin along it, for signed distances and
 * ray hits.
 */
#include "engine/render/Plane.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace kv::engine::render {

// The normal must not be zero, as it cannot be normalized.
Plane::Plane(const glm::vec3& normal, const glm::vec3& point)
    : normal_(glm::normalize(normal)), distance_(glm::dot(glm::normalize(normal), point)) {}

float Plane::GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal_, p) - distance_; }

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float denom = glm::dot(normal_, ray.direction);
    if (std::fabs(denom) < 1e-7f) return std::nullopt;  // parallel
    // Counted in lengths of ray.direction; negative means behind the origin.
    const float t = (distance_ - glm::dot(normal_, ray.origin)) / denom;
    if (t < 0.0f) return std::nullopt;
    return t;
}

}  // namespace kv::engine::render
