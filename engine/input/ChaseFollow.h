#pragma once
#include <glm/glm.hpp>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace kv::engine::input {

// Moves its object towards a destination every update: a fixed point, or a transform to follow.
// Each update closes the share 1 - exp(-damping * dt) of the gap (dt in game time), so the motion does
// not depend on the frame rate; an infinite damping lands on the destination at once.
// A constrain-to-collider on the same object is applied straight after each move.
class ChaseFollow final : public ComponentT<ChaseFollow> {
public:
    static constexpr float kSnap = std::numeric_limits<float>::infinity();

    float damping() const { return damping_; }
    void SetDamping(float damping) { damping_ = damping; }

    // Follows a transform (its position each update); none falls back to the fixed destination.
    const Handle<Transform>& destinationTransform() const { return destinationTransform_; }
    void SetDestinationTransform(Handle<Transform> t) { destinationTransform_ = std::move(t); }
    void SetDestination(const glm::vec3& world) { destination_ = world; }
    // The point it is heading for now; none before any destination is set.
    std::optional<glm::vec3> destination() const;

    // Jumps there and makes it the destination too (moving a followed transform along), so the
    // object stays put instead of gliding back.
    void SetPosition(const glm::vec3& world);
    // Lands on the destination now, constraint applied, as an infinite damping would on the next update:
    // for a follower that must be where its destination is before the update step comes.
    void Snap() { MoveBy(1.0f); }

protected:
    void Update() override;

private:
    // Closes the share of the gap (1 lands), then applies the constraint.
    void MoveBy(float share);

    float damping_ = 10.0f;
    Handle<Transform> destinationTransform_;
    std::optional<glm::vec3> destination_;
};

}  // namespace kv::engine::input
