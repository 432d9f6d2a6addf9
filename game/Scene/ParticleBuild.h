#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace kv::quill::game::scene {

// Particle systems of the scene that wait to be played.
class ParticleBuild {
public:
    // A system on the object that does not play until told to. A system plays when it is enabled unless it
    // was told otherwise first, so it is added while its object is switched off.
    static engine::render::ParticleSystem& Still(engine::GameObject& object);
};

}  // namespace kv::quill::game::scene
