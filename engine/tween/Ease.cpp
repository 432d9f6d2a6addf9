#include "engine/tween/Ease.h"

namespace kv::engine::tween {
namespace {

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutBack(float t) {
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
}

float InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    const float u = 2.0f - 2.0f * t;
    return 1.0f - u * u * 0.5f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The ends are fixed here so rounding in the curves can never leave a tween short of its value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InOutQuad: return InOutQuad(t);
        case Ease::OutBack: return OutBack(t);
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

}  // namespace kv::engine::tween
