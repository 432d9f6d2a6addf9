/*
 * Ties the game's two layer numbers to the names used to look them up.
 */
#include "game/Scene/SceneLayers.h"

#include "engine/core/Layers.h"

namespace kv::quill::game::scene {

void SceneLayers::Define() {
    engine::Layers::Define(kFallObject, "FallObject");
    engine::Layers::Define(kLevelEndObject, "LevelEndObject");
}

}  // namespace kv::quill::game::scene
