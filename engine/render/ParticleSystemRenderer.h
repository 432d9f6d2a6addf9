#pragma once
#include "engine/render/Renderer.h"

namespace kv::engine::render {

// How a particle system on the same object is drawn: its material tints every particle ("_Color", else
// "_BaseColor"). Particles are camera-facing squares.
class ParticleSystemRenderer final : public ComponentT<ParticleSystemRenderer, Renderer> {};

}  // namespace kv::engine::render
