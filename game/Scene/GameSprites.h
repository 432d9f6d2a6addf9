#pragma once
#include "engine/render/Color.h"

namespace kv::quill::game::scene {

// The shapes the game's sprite names are drawn as.
class GameSprites {
public:
    static void Register();
    // Every coin the player sees is this gold: the counter's icon and the coins that fly to it.
    static constexpr engine::render::Color kCoinGold{1.0f, 0.82f, 0.25f};
};

}  // namespace kv::quill::game::scene
