#pragma once

namespace kv::quill::game::scene {

// The shapes the game's sprite names are drawn as.
class GameSprites {
public:
    static void Register();
};

}  // namespace kv::quill::game::scene
