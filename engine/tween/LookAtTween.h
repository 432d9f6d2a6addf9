#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace kv::engine::tween {

// Turns a transform from its rotation at the start to the one that faces a world point (forward axis at
// the point, as Transform::LookAt), along the shortest arc.
class LookAtTween final : public Tweener {
public:
    LookAtTween(Handle<Transform> target, glm::vec3 point, glm::vec3 up, float durationSeconds);

protected:
    void OnStart() override;
    void Apply(float eased) override;

private:
    Handle<Transform> target_;
    glm::vec3 point_;
    glm::vec3 up_;
    glm::quat start_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat end_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace kv::engine::tween
