#pragma once

namespace kv::quill::gametemplate::templates {

// The game's named physics layers: pieces that fall off the board, and the balls of the level-end throws.
class GameLayers {
public:
    static constexpr int kFallObject = 8;
    static constexpr int kLevelEndObject = 9;
    static constexpr const char* kFallObjectName = "FallObject";
    static constexpr const char* kLevelEndObjectName = "LevelEndObject";

    // Names the layers; the scene does this before it builds anything. Repeating it is harmless.
    static void Define();
};

}  // namespace kv::quill::gametemplate::templates
