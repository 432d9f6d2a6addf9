#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Ray.h"
#include "engine/physics/WorldShape.h"

namespace kv::engine::physics {

// Where a ray meets a shape.
struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// Geometry of world shapes: the narrow phase of the trigger step, ray casts and clamping.
// Shapes are closed: touching counts as overlapping.
namespace shape {

glm::vec3 Center(const WorldShape& s);
Aabb Bounds(const WorldShape& s);
// The point of the shape nearest to p; p itself when it lies inside.
glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& p);
bool Overlaps(const WorldShape& a, const WorldShape& b);
// The first point where the ray enters the shape. A ray that starts inside the shape does not hit it,
// so a ray cast from an object's centre passes through the object's own collider.
std::optional<ShapeHit> Raycast(const WorldShape& s, const Ray& ray);

}  // namespace shape
}  // namespace kv::engine::physics
