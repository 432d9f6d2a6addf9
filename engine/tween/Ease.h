#pragma once

namespace kv::engine::tween {

// How a tween's time maps to its progress. Every ease gives exactly 0 at the start and exactly 1 at the
// end, so a finished tween lands on its end value.
enum class Ease {
    Linear,
    InOutQuad,  // the default: slow start, slow finish
    OutBack,    // overshoots the end by about 10% and settles back
    OutBounce,  // hits the end and bounces off it, losing height each time
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::InOutQuad;

// Progress for normalised time t; t outside [0, 1] is clamped.
float EvaluateEase(Ease ease, float t);

}  // namespace kv::engine::tween
