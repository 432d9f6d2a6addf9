/*
 * Adds a particle system that stays idle, leaving the object's own active state as it was.
 */
#include "game/Scene/ParticleBuild.h"

namespace kv::quill::game::scene {

engine::render::ParticleSystem& ParticleBuild::Still(engine::GameObject& object) {
    const bool wasActive = object.activeSelf();
    object.SetActive(false);
    auto& particle = object.AddComponent<engine::render::ParticleSystem>();
    particle.SetPlayOnAwake(false);
    // An object handed over inactive stays inactive.
    object.SetActive(wasActive);
    return particle;
}

}  // namespace kv::quill::game::scene
