#pragma once
#include "engine/core/Scene.h"

namespace kv::engine {

// Adds the engine's frame-loop systems to a scene, in the order the update step runs them.
void InstallRuntimeSystems(Scene& scene);

}  // namespace kv::engine
