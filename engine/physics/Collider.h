#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/WorldShape.h"

namespace kv::engine::physics {

// A shape on a game object that the physics world sees while the collider is active and enabled:
// a trigger reports overlaps, a solid one is hit by ray casts and rests a rigid body on the ground.
class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material) { material_ = material; }

    // Rank among all colliders made in this process (copies get a new one); breaks ties in every
    // reported order.
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Destroyed, or to be at the end of the frame: it, its object or an object above it.
    bool IsDestroying() const;
    // Seen by the world: active, enabled and not destroying.
    bool IsLive() const { return isActiveAndEnabled() && !IsDestroying(); }

    // The shape where the transform puts it now.
    virtual WorldShape worldShape() const = 0;
    glm::vec3 worldCenter() const;
    Aabb bounds() const;
    // The point of the shape nearest to a world point; the point itself when it lies inside.
    glm::vec3 ClosestPoint(const glm::vec3& world) const;

protected:
    Collider();
    Collider(const Collider& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    std::uint64_t creationOrder_;
    std::size_t worldIndex_ = 0;  // where the world last listed it; checked against its order before use
};

}  // namespace kv::engine::physics
