#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace kv::engine::physics {

// A sphere around a local centre. The world radius takes the largest axis of the object's scale.
class SphereCollider final : public ComponentT<SphereCollider, Collider> {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c) {
        center_ = c;
        cache_.known = false;
    }
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        cache_.known = false;
    }

    WorldShape worldShape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    // The world sphere, kept while the transform's placement stays: most colliders on a board never move,
    // and the trigger step asks every one each frame. A copy sits on another transform and starts unknown.
    struct Cache {
        WorldSphere shape{};
        std::uint32_t changes = 0;
        bool known = false;
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) {
            known = false;
            return *this;
        }
    };
    mutable Cache cache_;
};

}  // namespace kv::engine::physics
