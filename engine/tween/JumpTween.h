#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "engine/tween/Tweener.h"

namespace kv::engine::tween {

// Moves a point to an end point while lifting it in hops. With e the eased progress:
//   p(e)   = start + (end - start) * e
//   p.y   += power * 4 * f * (1 - f),  f = fraction of (hops * e)
// so each hop is a parabola that peaks `power` above the straight line halfway through the hop, the
// hops land on the line, and the end is exact. Outside 0..1 (an overshooting ease) there are no hops.
class JumpTween final : public Tweener {
public:
    JumpTween(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end,
              float power, int hops, float durationSeconds);

protected:
    void OnStart() override;
    void Apply(float eased) override;

private:
    std::function<glm::vec3()> getter_;
    std::function<void(const glm::vec3&)> setter_;
    glm::vec3 start_{0.0f};
    glm::vec3 end_;
    float power_;
    int hops_;
};

}  // namespace kv::engine::tween
