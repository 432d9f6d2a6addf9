#pragma once

namespace kv::quill::game::scene {

// The game's named engine layers; defined once at start-up, before anything asks for them by name.
// Defining them again is harmless.
class SceneLayers {
public:
    static constexpr int kFallObject = 8;  // released pieces on their way out of the board
    static constexpr int kLevelEndObject = 9;  // the physical balls of the level-end throws

    static void Define();
};

}  // namespace kv::quill::game::scene
