#pragma once
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace kv::engine::input {

// Keeps its object's position inside a collider's world shape (box or sphere): every update, and
// straight after a drag or chase on the same object moves it. A point outside is put on the nearest
// point of the shape, so a drag past the edge holds at the edge. The collider can be switched at any
// time; its enabled state does not matter, only its shape. Without a collider nothing is clamped.
class ConstrainToCollider final : public ComponentT<ConstrainToCollider> {
public:
    const Handle<physics::Collider>& collider() const { return collider_; }
    void SetCollider(Handle<physics::Collider> collider) { collider_ = std::move(collider); }

    // Clamps now.
    void Apply();

protected:
    void Update() override { Apply(); }

private:
    Handle<physics::Collider> collider_;
};

}  // namespace kv::engine::input
