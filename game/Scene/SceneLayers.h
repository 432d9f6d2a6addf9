#pragma once

namespace kv::quill::game::scene {

// The game's named engine layers; defined once at start-up, before anything asks for them by name.
class SceneLayers {
public:
    static constexpr int kFallObject = 8;  // released pieces on their way out of the board

    static void Define();
};

}  // namespace kv::quill::game::scene
