#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace kv::quill::gametemplate::Objects {

// The confetti of a won level.
class LevelEndConfetti final : public engine::ComponentT<LevelEndConfetti> {
public:
    void SetParticleSystems(std::vector<engine::Handle<engine::render::ParticleSystem>> systems) {
        ParticleSystems = std::move(systems);
    }
    const std::vector<engine::Handle<engine::render::ParticleSystem>>& particleSystems() const { return ParticleSystems; }

    // Plays every burst, in list order.
    void PlayConfetti();

private:
    std::vector<engine::Handle<engine::render::ParticleSystem>> ParticleSystems;
};

}  // namespace kv::quill::gametemplate::Objects
