#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ShapeQueries.h"

namespace kv::engine::physics {
namespace {

// The collider a body rests on the ground with: its object's first active solid one.
Collider* SolidCollider(const GameObject& object) {
    for (auto* c : object.GetComponents<Collider>())
        if (c->IsLive() && !c->isTrigger()) return c;
    return nullptr;
}

struct LastAsked {
    const Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};
constinit thread_local LastAsked g_lastAsked;

}  // namespace

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    if (g_lastAsked.scene == &scene) return g_lastAsked.world;
    PhysicsWorld* world = scene.GetSystem<PhysicsWorld>();
    if (world) g_lastAsked = {&scene, world};
    return world;
}

void PhysicsWorld::OnPhase(FramePhase phase, Scene& scene) {
    if (phase == FramePhase::Physics) Step(scene.time().deltaTime());
}

void PhysicsWorld::OnShutdown(Scene&) {
    if (g_lastAsked.world == this) g_lastAsked = {};
    triggers_.Clear();
    stepColliders_.clear();
    stepOrders_.clear();
    stepScene_ = nullptr;
    colliders_.clear();
    cleared_ = 0;
    sorted_ = true;
    bodies_.clear();
    clearedBodies_ = 0;
}

// Joining appends and leaving clears the entry, both found through the place the collider keeps, so a
// board's worth of colliders joins in linear time whatever order they are enabled in. A collider that
// comes back before its cleared entry is dropped takes that entry again, in place.
void PhysicsWorld::Register(Collider& collider) {
    const std::size_t at = collider.worldIndex_;
    if (at < colliders_.size() && colliders_[at].order == collider.creationOrder()) {
        Entry& e = colliders_[at];
        if (e.key == &collider) return;
        e.handle = Handle<Collider>(collider);
        e.key = &collider;
        --cleared_;
        return;
    }
    if (!colliders_.empty() && colliders_.back().order > collider.creationOrder()) sorted_ = false;
    collider.worldIndex_ = colliders_.size();
    colliders_.push_back(Entry{Handle<Collider>(collider), &collider, collider.creationOrder()});
}

void PhysicsWorld::Unregister(Collider& collider) {
    const std::size_t at = collider.worldIndex_;
    if (at >= colliders_.size() || colliders_[at].key != &collider) return;
    colliders_[at].handle.Reset();
    colliders_[at].key = nullptr;
    if (++cleared_ * 2 > colliders_.size()) DropGone();
}

// Cleared entries go at the next step, or once they are the majority; erasing each from the middle of
// the list made taking a big board down quadratic.
void PhysicsWorld::DropGone() {
    if (cleared_ == 0 && sorted_) return;
    // Only a collider that left clears its entry; one that died unannounced is skipped by every walk anyway.
    if (cleared_ != 0) std::erase_if(colliders_, [](const Entry& e) { return !e.handle; });
    cleared_ = 0;
    if (!sorted_)
        std::sort(colliders_.begin(), colliders_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    sorted_ = true;
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        if (Collider* c = colliders_[i].handle.get()) c->worldIndex_ = i;
}

std::size_t PhysicsWorld::colliderCount() const {
    return static_cast<std::size_t>(std::count_if(colliders_.begin(), colliders_.end(),
                                                  [](const Entry& e) { return static_cast<bool>(e.handle); }));
}

// Bodies keep their joining order and find their entry through the place they keep, as colliders do.
void PhysicsWorld::Register(Rigidbody& body) {
    const std::size_t at = body.worldIndex_;
    if (at < bodies_.size() && bodies_[at].key == &body) return;
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(BodyEntry{Handle<Rigidbody>(body), &body});
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    const std::size_t at = body.worldIndex_;
    if (at >= bodies_.size() || bodies_[at].key != &body) return;
    bodies_[at].handle.Reset();
    bodies_[at].key = nullptr;
    if (++clearedBodies_ * 2 > bodies_.size()) DropGoneBodies();
}

void PhysicsWorld::DropGoneBodies() {
    if (clearedBodies_ == 0) return;
    clearedBodies_ = 0;
    if (std::erase_if(bodies_, [](const BodyEntry& b) { return !b.handle; }) == 0) return;
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody* b = bodies_[i].handle.get()) b->worldIndex_ = i;
}

std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(std::count_if(bodies_.begin(), bodies_.end(),
                                                  [](const BodyEntry& b) { return static_cast<bool>(b.handle); }));
}

std::vector<std::shared_ptr<Collider>> PhysicsWorld::ActiveColliders() const {
    std::vector<std::shared_ptr<Collider>> out;
    out.reserve(colliders_.size());
    for (const auto& e : colliders_)
        if (auto c = e.handle.lock(); c && c->IsLive()) out.push_back(std::move(c));
    // Colliders joined out of order since the last step (a query between two steps).
    if (!sorted_)
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->creationOrder() < b->creationOrder(); });
    return out;
}

void PhysicsWorld::FindStepColliders() {
    if (stepScene_ && stepScene_->structureVersion() == stepVersion_ && colliders_.size() == stepEntries_ &&
        cleared_ == stepCleared_)
        return;
    stepColliders_.clear();
    stepOrders_.clear();
    for (const auto& e : colliders_) {
        Collider* c = e.handle.get();
        if (!c || !c->IsLive()) continue;
        stepColliders_.push_back(c);
        stepOrders_.push_back(e.order);
    }
    stepScene_ = stepColliders_.empty() ? nullptr : &stepColliders_.front()->scene();
    stepVersion_ = stepScene_ ? stepScene_->structureVersion() : 0;
    stepEntries_ = colliders_.size();
    stepCleared_ = cleared_;
}

void PhysicsWorld::Step(float dt) {
    DropGone();
    DropGoneBodies();
    Integrate(dt);
    FindStepColliders();
    triggers_.Step(stepColliders_, stepOrders_);
}

void PhysicsWorld::Integrate(float dt) {
    // Nothing below calls back into game code, so the list cannot change while it is walked.
    for (const auto& entry : bodies_) {
        Rigidbody* body = entry.handle.get();
        if (!body || !body->isActiveAndEnabled() || body->isKinematic()) continue;
        glm::vec3 v = body->velocity();
        if (body->useGravity()) v += gravity_ * dt;
        Transform& t = body->transform();
        // A body at rest stays exactly where it is: writing its position back would forget the world
        // matrices of its whole tree every step (and round it through the parent's inverse).
        const glm::vec3 step = v * dt;
        if (step != glm::vec3(0.0f)) t.SetPosition(t.position() + step);
        if (groundHeight_) {
            if (const Collider* solid = SolidCollider(body->gameObject())) {
                const float bottom = solid->bounds().min.y;
                if (bottom < *groundHeight_) {
                    t.SetPosition(t.position() + glm::vec3(0.0f, *groundHeight_ - bottom, 0.0f));
                    if (v.y < 0.0f) {
                        const float speed = -v.y;
                        v.y = speed >= bounceThreshold_ ? speed * solid->material().bounciness : 0.0f;
                    }
                }
            }
        }
        body->SetVelocity(v);
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) const {
    std::optional<RaycastHit> best;
    if (!(maxDistance >= 0.0f)) return best;
    for (const auto& c : ActiveColliders()) {
        if (!LayerMask::Contains(layerMask, c->gameObject().layer())) continue;
        const auto hit = shape::Raycast(c->worldShape(), ray);
        if (!hit || hit->distance > maxDistance) continue;
        if (best && hit->distance >= best->distance) continue;  // creation order breaks ties
        best = RaycastHit{Handle<Collider>(c), hit->distance, ray.GetPoint(hit->distance), hit->normal};
    }
    return best;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end,
                                                 std::uint32_t layerMask) const {
    return Raycast(Ray(start, end - start), glm::length(end - start), layerMask);
}

std::vector<Handle<Collider>> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                          std::uint32_t layerMask) const {
    std::vector<Handle<Collider>> out;
    const WorldShape probe = WorldSphere{center, radius};
    for (const auto& c : ActiveColliders())
        if (LayerMask::Contains(layerMask, c->gameObject().layer()) && shape::Overlaps(probe, c->worldShape()))
            out.emplace_back(c);
    return out;
}

std::vector<Handle<Collider>> PhysicsWorld::OverlapsOf(const Collider& collider) const {
    struct Found {
        std::shared_ptr<Collider> other;
        float distance2;
    };
    std::vector<Found> found;
    const WorldShape shape = collider.worldShape();
    const glm::vec3 centre = shape::Center(shape);
    for (auto& c : ActiveColliders()) {
        if (&c->gameObject() == &collider.gameObject() || (!collider.isTrigger() && !c->isTrigger())) continue;
        const WorldShape other = c->worldShape();
        if (!shape::Overlaps(shape, other)) continue;
        const glm::vec3 d = shape::Center(other) - centre;
        found.push_back({std::move(c), glm::dot(d, d)});
    }
    // Stable: ties keep the creation order ActiveColliders gives.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.distance2 > b.distance2; });
    std::vector<Handle<Collider>> out;
    out.reserve(found.size());
    for (const auto& f : found) out.emplace_back(f.other);
    return out;
}

}  // namespace kv::engine::physics
