/*
 * Starts the won level's particle systems one after another, passing over handles whose system is
 * gone.
 */
#include "game/Scripts/Objects/LevelEndConfetti.h"

namespace kv::quill::gametemplate::Objects {

void LevelEndConfetti::PlayConfetti() {
    for (const auto& system : ParticleSystems)
        if (auto* particles = system.get()) particles->Play();
}

}  // namespace kv::quill::gametemplate::Objects
