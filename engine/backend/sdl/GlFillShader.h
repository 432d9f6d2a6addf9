#pragma once

namespace kv::engine::backend::sdl {

// Which part of an image its fill leaves showing, at uv over the image (0..1 from its bottom-left):
// method 0 all of it, 1 horizontal (origin 0 from the left, else from the right), 2 vertical (origin 0
// from the bottom, else from the top), 3 radial from the bottom, right, top or left (origin 0 to 3),
// clockwise or not on screen.
inline constexpr const char* kFillShader = R"(
const float kTurn = 2.0 * 3.14159265;
bool Filled(vec2 uv, int method, int origin, float amount, bool clockwise) {
    if (method == 1) return origin == 0 ? uv.x < amount : uv.x > 1.0 - amount;
    if (method == 2) return origin == 0 ? uv.y < amount : uv.y > 1.0 - amount;
    if (method == 3) {
        if (amount >= 1.0) return true;
        vec2 d = uv - 0.5;
        vec2 s = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0)
               : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
        float ccw = atan(s.x * d.y - s.y * d.x, dot(s, d));
        if (ccw < 0.0) ccw += kTurn;
        float turned = clockwise ? (ccw > 0.0 ? kTurn - ccw : 0.0) : ccw;
        return turned < amount * kTurn;
    }
    return true;
}
)";

}  // namespace kv::engine::backend::sdl
