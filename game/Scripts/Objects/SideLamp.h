#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace kv::quill::gametemplate::Objects {

// One lamp on a board wall: a particle effect that flashes in the material it is given. Lit by the lamp
// shows and by the wall pieces of a blasted group, whose side rays find it by its collider.
class SideLamp final : public engine::ComponentT<SideLamp> {
public:
    void SetParticle(engine::Handle<engine::render::ParticleSystem> particle) { _particle = std::move(particle); }
    const engine::Handle<engine::render::ParticleSystem>& Particle() const { return _particle; }

    // The particle's renderer takes the material, then the particle plays.
    void PlayParticle(std::shared_ptr<engine::render::Material> material);
    void StopParticle();

private:
    engine::Handle<engine::render::ParticleSystem> _particle;
};

}  // namespace kv::quill::gametemplate::Objects
