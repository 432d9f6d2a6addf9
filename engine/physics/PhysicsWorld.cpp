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
    colliders_.clear();
    bodies_.clear();
}

void PhysicsWorld::Register(Collider& collider) {
    std::erase_if(colliders_, [](const Entry& e) { return !e.handle; });
    for (const auto& e : colliders_)
        if (e.key == &collider) return;
    const auto at = std::upper_bound(colliders_.begin(), colliders_.end(), collider.creationOrder(),
                                     [](std::uint64_t order, const Entry& e) { return order < e.order; });
    colliders_.insert(at, Entry{Handle<Collider>(collider), &collider, collider.creationOrder()});
}

void PhysicsWorld::Unregister(Collider& collider) {
    std::erase_if(colliders_, [&](const Entry& e) { return e.key == &collider || !e.handle; });
}

void PhysicsWorld::Register(Rigidbody& body) {
    for (const auto& b : bodies_)
        if (b.get() == &body) return;
    bodies_.emplace_back(body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    std::erase_if(bodies_, [&](const Handle<Rigidbody>& b) { return !b || b.get() == &body; });
}

std::vector<std::shared_ptr<Collider>> PhysicsWorld::ActiveColliders() const {
    std::vector<std::shared_ptr<Collider>> out;
    out.reserve(colliders_.size());
    for (const auto& e : colliders_)
        if (auto c = e.handle.lock(); c && c->IsLive()) out.push_back(std::move(c));
    return out;
}

void PhysicsWorld::Step(float dt) {
    std::erase_if(colliders_, [](const Entry& e) { return !e.handle; });
    std::erase_if(bodies_, [](const Handle<Rigidbody>& b) { return !b; });
    Integrate(dt);
    triggers_.Step(ActiveColliders());
}

void PhysicsWorld::Integrate(float dt) {
    std::vector<std::shared_ptr<Rigidbody>> bodies;
    bodies.reserve(bodies_.size());
    for (const auto& b : bodies_)
        if (auto s = b.lock()) bodies.push_back(std::move(s));
    for (const auto& body : bodies) {
        if (!body->isActiveAndEnabled() || body->isKinematic()) continue;
        glm::vec3 v = body->velocity();
        if (body->useGravity()) v += gravity_ * dt;
        Transform& t = body->transform();
        t.SetPosition(t.position() + v * dt);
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
