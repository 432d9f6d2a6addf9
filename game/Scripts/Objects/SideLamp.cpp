/*
 * Sets the material before starting the particle, so the effect begins in the new look; with no
 * particle, playing and stopping both do nothing.
 */
#include "game/Scripts/Objects/SideLamp.h"

#include "engine/render/ParticleSystemRenderer.h"

namespace kv::quill::gametemplate::Objects {

void SideLamp::PlayParticle(std::shared_ptr<engine::render::Material> material) {
    auto* particle = _particle.get();
    if (!particle) return;
    particle->renderer().SetSharedMaterial(std::move(material));
    particle->Play();
}

void SideLamp::StopParticle() {
    if (auto* particle = _particle.get()) particle->Stop();
}

}  // namespace kv::quill::gametemplate::Objects
