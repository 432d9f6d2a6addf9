#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "engine/render/Ray.h"

namespace kv::engine::render {

// An infinite plane through a point, with a unit normal.
class Plane {
public:
    Plane(const glm::vec3& normal, const glm::vec3& point);

    const glm::vec3& normal() const { return normal_; }
    // Signed distance of the plane from the origin along the normal.
    float distance() const { return distance_; }
    float GetDistanceToPoint(const glm::vec3& p) const;
    // Distance along the ray to the plane, when the ray meets it ahead of its origin.
    std::optional<float> Raycast(const Ray& ray) const;

private:
    glm::vec3 normal_;
    float distance_;
};

}  // namespace kv::engine::render
