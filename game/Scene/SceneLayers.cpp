#include "game/Scene/SceneLayers.h"

#include "engine/core/Layers.h"

namespace kv::quill::game::scene {

void SceneLayers::Define() { engine::Layers::Define(kFallObject, "FallObject"); }

}  // namespace kv::quill::game::scene
