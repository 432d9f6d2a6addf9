#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerReporter.h"

namespace kv::engine::physics {

// The scene's physics: rigid bodies, trigger reports and queries over the active colliders.
//
// One step per frame on the physics phase, advanced by that frame's game delta (so the time scale
// speeds it up and a paused game stands still):
//  1. every active, non-kinematic body: velocity += gravity * dt (when it uses gravity), then
//     position += velocity * dt; a body with a solid collider that sinks below the ground plane is
//     lifted onto it and bounces with its collider's bounciness (below `bounceThreshold` it stops);
//  2. trigger reports, to every active and enabled ITriggerHandler on the trigger's object and, when
//     the other collider is solid, on the other's object too (a trigger other hears it in its own turn):
//     first the exits of pairs that ended, in pair creation order; then, trigger by trigger in creation
//     order, its overlapping colliders from the farthest centre to the nearest (ties: creation order),
//     each with enter (first step only) then stay. So the nearest collider is always reported last.
//     A side that a handler switches off or destroys hears nothing more in that step.
// Colliders on the same object never overlap each other. There are no contacts between bodies.
// Colliders and bodies find the world when they are enabled, so it is installed before objects are made
// (InstallRuntimeSystems does).
class PhysicsWorld final : public ISceneSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    const glm::vec3& gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g) { gravity_ = g; }
    // The horizontal plane y = height that bodies with a solid collider rest on; none by default.
    const std::optional<float>& groundHeight() const { return groundHeight_; }
    void SetGroundHeight(std::optional<float> height) { groundHeight_ = height; }
    // Downward speed below which a body meeting the ground stops instead of bouncing.
    float bounceThreshold() const { return bounceThreshold_; }
    void SetBounceThreshold(float speed) { bounceThreshold_ = speed; }

    // The first collider the ray enters within maxDistance, on a layer of the mask; triggers count,
    // colliders the ray starts inside do not. Ties go to the older collider.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = LayerMask::kAll) const;
    // The first collider on the segment from start to end.
    std::optional<RaycastHit> Linecast(const glm::vec3& start, const glm::vec3& end,
                                       std::uint32_t layerMask = LayerMask::kAll) const;
    // Every active collider touching the sphere, in creation order.
    std::vector<Handle<Collider>> OverlapSphere(const glm::vec3& center, float radius,
                                                std::uint32_t layerMask = LayerMask::kAll) const;
    // What a step would report to this collider's object if it ran now: the live colliders on other objects
    // that overlap it (only triggers when it is solid itself), from the farthest centre to the nearest (ties:
    // creation order). For a collider that has just moved and must know what it covers before the next step.
    std::vector<Handle<Collider>> OverlapsOf(const Collider& collider) const;

    // One step as the frame loop runs it; tests may call it directly.
    void Step(float deltaSeconds);

    // The scene's world, or nullptr; every collider and body asks on enable, so the answer for the scene
    // asked last is remembered until that world shuts down.
    static PhysicsWorld* Of(const Scene& scene);
    // Colliders and bodies join on enable and leave on disable or destruction.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // Colliders registered and not destroyed.
    std::size_t colliderCount() const;
    // Bodies registered and not destroyed.
    std::size_t bodyCount() const;
    // Overlapping pairs the last step found.
    std::size_t overlapCount() const { return triggers_.pairCount(); }

    void OnPhase(FramePhase phase, Scene& scene) override;
    void OnShutdown(Scene&) override;

private:
    std::vector<std::shared_ptr<Collider>> ActiveColliders() const;
    // The active colliders for the trigger step, looked for again only when the scene's structure or the
    // list changed since the last step (switching, destroying or adding anything changes the structure).
    void FindStepColliders();
    void Integrate(float dt);

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::optional<float> groundHeight_;
    float bounceThreshold_ = 2.0f;
    struct Entry {
        Handle<Collider> handle;
        const Collider* key;  // identity only, never read through
        std::uint64_t order;
    };
    // In creation order from each DropGone until a collider joins out of order (sorted_ says which);
    // a cleared entry has no key.
    std::vector<Entry> colliders_;
    std::size_t cleared_ = 0;  // entries cleared by Unregister and not yet dropped
    bool sorted_ = true;
    // Drops cleared entries, puts the list back in creation order and tells each collider its place.
    void DropGone();
    struct BodyEntry {
        Handle<Rigidbody> handle;  // reset when the body leaves
        const Rigidbody* key;      // identity only, never read through; none once the body left
    };
    std::vector<BodyEntry> bodies_;  // in joining order
    std::size_t clearedBodies_ = 0;
    void DropGoneBodies();
    TriggerReporter triggers_;
    std::vector<Collider*> stepColliders_;
    std::vector<std::uint64_t> stepOrders_;
    const Scene* stepScene_ = nullptr;  // the colliders' scene when there were any
    std::uint64_t stepVersion_ = 0;
    std::size_t stepEntries_ = 0, stepCleared_ = 0;
};

}  // namespace kv::engine::physics
