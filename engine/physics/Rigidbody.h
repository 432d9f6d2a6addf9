#pragma once
#include <cstddef>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace kv::engine::physics {

// Moves its object under gravity and its own velocity on every physics step. There is no collision
// between bodies; a body whose object has a solid collider stops at or bounces off the world's ground.
class Rigidbody final : public ComponentT<Rigidbody> {
public:
    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& v) { velocity_ = v; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }
    // A kinematic body is left where code puts it.
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on) { isKinematic_ = on; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    glm::vec3 velocity_{0.0f};
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::size_t worldIndex_ = 0;  // where the world last listed it; checked against the entry before use
};

}  // namespace kv::engine::physics
