/*
 * Ties a collider to its scene's physics world, joining on enable and leaving on disable, and
 * answers geometry queries from a freshly computed world shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace kv::engine::physics {
namespace {
std::uint64_t NextCreationOrder() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Collider::Collider() : creationOrder_(NextCreationOrder()) {}

// The copy takes its own rank, and worldIndex_ starts at 0 instead of copying the source's place
// in the world's list.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), material_(other.material_), creationOrder_(NextCreationOrder()) {}

bool Collider::IsDestroying() const {
    if (IsDestroyPending()) return true;
    // The walk starts at the collider's own object and goes up to the root.
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (g->IsDestroyPending()) return true;
    return false;
}

glm::vec3 Collider::worldCenter() const { return shape::Center(worldShape()); }
Aabb Collider::bounds() const { return shape::Bounds(worldShape()); }
glm::vec3 Collider::ClosestPoint(const glm::vec3& world) const { return shape::ClosestPoint(worldShape(), world); }

void Collider::OnEnable() {
    // A scene without a physics world gives null, and the collider stays unlisted.
    if (auto* world = PhysicsWorld::Of(scene())) world->Register(*this);
}

void Collider::OnDisable() {
    if (auto* world = PhysicsWorld::Of(scene())) world->Unregister(*this);
}

}  // namespace kv::engine::physics
