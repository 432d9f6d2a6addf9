/*
 * A small colour value whose operations return new colours and can run at compile time. Nothing
 * clamps the channels, so products and blends may leave 0..1.
 */
#pragma once
#include <glm/vec4.hpp>

namespace kv::engine::render {

// A linear RGBA colour with float channels, 0..1 for ordinary colours.
struct Color {
    // A default colour is fully transparent, equal to Clear(), while the constructor with three
    // channels gives an opaque one.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channel-wise product, the way a tint multiplies a colour.
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // t is not limited: going from 0 to 1 with t = 1.5 gives 1.5.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
};

}  // namespace kv::engine::render
