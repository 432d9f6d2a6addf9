#pragma once

namespace kv::engine::render {

// How much of a UI image is drawn.
// Horizontal: origin 0 fills from the left edge, 1 from the right; amount is the visible share of the width.
// Vertical:   origin 0 fills from the bottom, 1 from the top.
// Radial360:  a pie sector of amount x 360 degrees about the centre, starting at origin 0 bottom, 1 right,
//             2 top, 3 left, turning clockwise or not.
struct UiFill {
    enum class Method { None, Horizontal, Vertical, Radial360 };
    Method method = Method::None;
    int origin = 0;
    float amount = 1.0f;
    bool clockwise = true;
    friend bool operator==(const UiFill&, const UiFill&) = default;
};

}  // namespace kv::engine::render
