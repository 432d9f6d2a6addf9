#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace kv::engine::physics {

// A sphere around a local centre. The world radius takes the largest axis of the object's scale.
class SphereCollider final : public ComponentT<SphereCollider, Collider> {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

    WorldShape worldShape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace kv::engine::physics
