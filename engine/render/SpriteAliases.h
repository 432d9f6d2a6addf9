#pragma once
#include <string>
#include <string_view>

namespace kv::engine::render {

// A game names its sprites ("Coin", "Settings"); a backend draws a fixed set of shapes ("coin", "gear").
// The game registers which shape each of its names stands for, once at start-up: a documented engine global.
class SpriteAliases {
public:
    static void Set(std::string name, std::string shapeId);
    // The shape a sprite name stands for, or the name itself when it has no alias.
    static std::string_view Resolve(std::string_view name);
};

}  // namespace kv::engine::render
