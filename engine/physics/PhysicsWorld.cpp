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

}  // namespace

void PhysicsWorld::OnPhase(FramePhase phase, Scene& scene) {
    if (phase == FramePhase::Physics) Step(scene.time().deltaTime());
}

void PhysicsWorld::OnShutdown(Scene&) {
    triggers_.Clear();
    stepColliders_.clear();
    stepOrders_.clear();
    stepScene_ = nullptr;
    colliders_.clear();
    cleared_ = 0;
    bodies_.clear();
    bodyIndex_.clear();
    clearedBodies_ = 0;
}

// The list stays in creation order and orders are unique, so a collider's entry is found by binary search.
// A collider leaving only clears its entry: erasing from the middle of the list on every disable made
// taking a big board down quadratic. Cleared entries go at the next step, or once they are the majority.
std::vector<PhysicsWorld::Entry>::iterator PhysicsWorld::EntryOf(std::uint64_t order) {
    return std::lower_bound(colliders_.begin(), colliders_.end(), order,
                            [](const Entry& e, std::uint64_t o) { return e.order < o; });
}

void PhysicsWorld::Register(Collider& collider) {
    const auto at = EntryOf(collider.creationOrder());
    if (at != colliders_.end() && at->order == collider.creationOrder()) {
        if (at->key != &collider) {  // it left and joins again where it was
            at->handle = Handle<Collider>(collider);
            at->key = &collider;
            --cleared_;
        }
        return;
    }
    colliders_.insert(at, Entry{Handle<Collider>(collider), &collider, collider.creationOrder()});
}

void PhysicsWorld::Unregister(Collider& collider) {
    const auto at = EntryOf(collider.creationOrder());
    if (at == colliders_.end() || at->key != &collider) return;
    at->handle.Reset();
    at->key = nullptr;
    if (++cleared_ * 2 > colliders_.size()) DropGone();
}

void PhysicsWorld::DropGone() {
    // Only a collider that left clears its entry; one that died unannounced is skipped by every walk anyway.
    if (cleared_ == 0) return;
    std::erase_if(colliders_, [](const Entry& e) { return !e.handle; });
    cleared_ = 0;
}

std::size_t PhysicsWorld::colliderCount() const {
    return static_cast<std::size_t>(std::count_if(colliders_.begin(), colliders_.end(),
                                                  [](const Entry& e) { return static_cast<bool>(e.handle); }));
}

// Bodies keep their joining order; the index finds a body's entry without walking the list.
void PhysicsWorld::Register(Rigidbody& body) {
    if (const auto it = bodyIndex_.find(&body); it != bodyIndex_.end()) {
        BodyEntry& e = bodies_[it->second];
        if (e.handle.get() == &body) return;
        // An entry left by a body that died unannounced at this address.
        e.handle.Reset();
        bodyIndex_.erase(it);
        ++clearedBodies_;
    }
    bodyIndex_.emplace(&body, bodies_.size());
    bodies_.push_back(BodyEntry{Handle<Rigidbody>(body), &body});
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    const auto it = bodyIndex_.find(&body);
    if (it == bodyIndex_.end()) return;
    bodies_[it->second].handle.Reset();
    bodyIndex_.erase(it);
    if (++clearedBodies_ * 2 > bodies_.size()) DropGoneBodies();
}

void PhysicsWorld::DropGoneBodies() {
    // As with colliders: Register mends an entry left by a body that died unannounced.
    if (clearedBodies_ == 0) return;
    clearedBodies_ = 0;
    if (std::erase_if(bodies_, [](const BodyEntry& b) { return !b.handle; }) == 0) return;
    bodyIndex_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodyIndex_.emplace(bodies_[i].key, i);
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

}  // namespace kv::engine::physics
