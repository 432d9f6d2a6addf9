#include "engine/tween/LookAtTween.h"

namespace kv::engine::tween {

LookAtTween::LookAtTween(Handle<Transform> target, glm::vec3 point, glm::vec3 up, float durationSeconds)
    : Tweener(durationSeconds), target_(std::move(target)), point_(point), up_(up) {}

void LookAtTween::OnStart() {
    Transform* t = target_.get();
    if (!t) return;
    start_ = t->rotation();
    // Let the transform work out the facing rotation, then put it back where it was.
    t->LookAt(point_, up_);
    end_ = t->rotation();
    t->SetRotation(start_);
    if (glm::dot(start_, end_) < 0.0f) end_ = -end_;  // the same rotation, reached the short way
}

void LookAtTween::Apply(float eased) {
    Transform* t = target_.get();
    if (!t) return;
    if (eased == 1.0f)
        t->SetRotation(end_);
    else if (eased == 0.0f)
        t->SetRotation(start_);
    else
        t->SetRotation(glm::normalize(glm::slerp(start_, end_, eased)));
}

}  // namespace kv::engine::tween
