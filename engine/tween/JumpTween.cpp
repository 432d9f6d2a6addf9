/*
 * Moves a point from the value read at the start to a fixed end, adding a parabola to y for each
 * hop.
 */
#include "engine/tween/JumpTween.h"

#include <cmath>
#include <utility>

namespace kv::engine::tween {

JumpTween::JumpTween(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end,
                     float power, int hops, float durationSeconds)
    : Tweener(durationSeconds),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end),
      power_(power),
      hops_(hops < 1 ? 1 : hops) {}

void JumpTween::OnStart() {
    if (getter_) start_ = getter_();
}

void JumpTween::Apply(float eased) {
    if (!setter_) return;
    if (eased == 1.0f) {
        setter_(end_);
        return;
    }
    if (eased == 0.0f) {
        setter_(start_);
        return;
    }
    glm::vec3 p = start_ + (end_ - start_) * eased;
    if (eased > 0.0f && eased < 1.0f) {
        const float h = static_cast<float>(hops_) * eased;
        // With 2 hops and eased at 0.25, h and f are both 0.5, so the lift is the full power; at
        // 0.5, h is 1 and f is 0, so the point is back on the line.
        const float f = h - std::floor(h);
        p.y += power_ * 4.0f * f * (1.0f - f);
    }
    setter_(p);
}

}  // namespace kv::engine::tween
