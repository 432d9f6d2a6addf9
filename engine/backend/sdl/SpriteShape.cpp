/*
 * Both lookups read one constant table, so an id is known exactly when it has a row there, and the
 * order of the rows is the order of the id list.
 */
#include "engine/backend/sdl/SpriteShape.h"

#include <array>
#include <utility>

namespace kv::engine::backend::sdl {
namespace {
// The size has to match the rows: a larger number would append empty-named Rect entries, which the
// id list would then repeat.
constexpr std::array<std::pair<std::string_view, SpriteShape>, 20> kShapes{{
    {"", SpriteShape::Rect},
    {"rect", SpriteShape::Rect},
    {"rounded", SpriteShape::Rounded},
    {"pill", SpriteShape::Pill},
    {"circle", SpriteShape::Circle},
    {"ring", SpriteShape::Ring},
    {"glow", SpriteShape::Glow},
    {"star", SpriteShape::Star},
    {"gear", SpriteShape::Gear},
    {"coin", SpriteShape::Coin},
    {"arrow", SpriteShape::Arrow},
    {"hand", SpriteShape::Hand},
    {"crosshair", SpriteShape::Crosshair},
    {"hexagon", SpriteShape::Hexagon},
    {"cross", SpriteShape::Cross},
    {"check", SpriteShape::Check},
    {"play", SpriteShape::Play},
    {"hammer", SpriteShape::Hammer},
    {"swap", SpriteShape::Swap},
    {"padlock", SpriteShape::Padlock},
}};
}  // namespace

std::optional<SpriteShape> SpriteShapes::Find(std::string_view id) {
    for (const auto& [name, shape] : kShapes)
        if (name == id) return shape;
    return std::nullopt;
}

const std::vector<std::string_view>& SpriteShapes::Ids() {
    // Built on the first call and shared after that; the views point at string literals, so they
    // stay valid.
    static const std::vector<std::string_view> ids = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : kShapes) out.push_back(entry.first);
        return out;
    }();
    return ids;
}

}  // namespace kv::engine::backend::sdl
