/*
 * Keeps a body listed in its scene's physics world while it is enabled; without a world, neither
 * hook does anything.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace kv::engine::physics {

void Rigidbody::OnEnable() {
    if (auto* world = PhysicsWorld::Of(scene())) world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = PhysicsWorld::Of(scene())) world->Unregister(*this);
}

}  // namespace kv::engine::physics
