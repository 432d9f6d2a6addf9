#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace kv::engine::render {

// A half-line from origin along a unit direction.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& from, const glm::vec3& dir) : origin(from), direction(glm::normalize(dir)) {}
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace kv::engine::render
