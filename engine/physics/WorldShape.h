#pragma once
#include <glm/glm.hpp>
#include <variant>

namespace kv::engine::physics {

// A collider's shape placed in the world (position, rotation and scale of its transform applied).
struct WorldSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// An oriented box: the columns of `axes` are its unit axes in world space.
struct WorldBox {
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
};

// Axis-aligned bounds, for the broad phase.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

using WorldShape = std::variant<WorldSphere, WorldBox>;

}  // namespace kv::engine::physics
