#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace kv::engine::physics {

// A box of a local size around a local centre, turned and scaled with its object.
class BoxCollider final : public ComponentT<BoxCollider, Collider> {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& s) { size_ = s; }

    WorldShape worldShape() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace kv::engine::physics
