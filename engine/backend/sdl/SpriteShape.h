#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace kv::engine::backend::sdl {

// The sprites the desktop renderer draws, as shapes computed per pixel (nothing is loaded from disk).
// Ids: "" and "rect" a plain rectangle; "rounded" a rectangle with corners rounded by a quarter of its
// shorter side; "pill" fully rounded ends; "circle"; "ring"; "glow" a soft round spot; "star"; "gear";
// "coin" a disc with a rim; "arrow" pointing up; "hand" a hand pointing up; "crosshair" rimmed in a dark
// shade of its colour, so it shows over a piece of that colour; "hexagon" (pointy top); "cross" an X;
// "check" a tick; "play" a triangle pointing right; "hammer" leaning right; "swap" two arrows chasing
// each other round; "padlock" closed. Icons stretch with their rect like a picture would; rectangle
// corners keep their radius in pixels.
enum class SpriteShape {
    Rect, Rounded, Pill, Circle, Ring, Glow, Star, Gear, Coin, Arrow, Hand, Crosshair, Hexagon, Cross, Check, Play,
    Hammer, Swap, Padlock,
};

// Looks sprite ids up.
class SpriteShapes {
public:
    // The shape an id names; none for an id the renderer does not know.
    static std::optional<SpriteShape> Find(std::string_view id);
    // Every id known, "" first.
    static const std::vector<std::string_view>& Ids();
};

}  // namespace kv::engine::backend::sdl
