/*
 * Registers the game's two layer numbers with the engine under their readable names, in one call.
 */
#include "game/Scene/GameLayers.h"

#include "engine/core/Layers.h"

namespace kv::quill::gametemplate::templates {

void GameLayers::Define() {
    engine::Layers::Define(kFallObject, kFallObjectName);
    engine::Layers::Define(kLevelEndObject, kLevelEndObjectName);
}

}  // namespace kv::quill::gametemplate::templates
