/*
 * Builds the tweens that move, scale and turn transforms. Each one reaches its target through a
 * handle instead of a reference, then goes through Owned, which ties it to the target and gives it
 * to the manager. The value tweens get their start from the getter once the delay has passed, not
 * when the factory is called, so a move made in between becomes the starting point.
 */
#include "engine/tween/Tweens.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/LookAtTween.h"

namespace kv::engine::tween {
namespace {

using Vec3Getter = std::function<glm::vec3()>;
using Vec3Setter = std::function<void(const glm::vec3&)>;

// Reads and writes of a transform's position that do nothing once it is gone.
Vec3Getter PositionGetter(Handle<Transform> h, bool local) {
    // The zero returned for a destroyed transform moves nothing, since PositionSetter on the same
    // handle then skips its write.
    return [h, local] {
        Transform* t = h.get();
        if (!t) return glm::vec3(0.0f);
        return local ? t->localPosition() : t->position();
    };
}

Vec3Setter PositionSetter(Handle<Transform> h, bool local) {
    return [h, local](const glm::vec3& p) {
        Transform* t = h.get();
        if (!t) return;
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
}

TweenManager& ManagerOf(Scene& scene) {
    // Failing here, at construction, lets the other methods use manager_ without a null check.
    auto* manager = scene.GetSystem<TweenManager>();
    if (!manager) throw std::logic_error("the scene has no tween manager; call InstallRuntimeSystems");
    return *manager;
}

}  // namespace

// Only a pointer is kept, so the manager has to outlive this object.
Tweens::Tweens(Scene& scene) : manager_(&ManagerOf(scene)) {}

Tween Tweens::Owned(Transform& target, std::shared_ptr<Tweener> tweener) {
    // The owner is set before Add, so it is in place for the first Advance, which checks it before
    // starting or applying anything.
    tweener->SetOwner(Handle<Object>(&target));
    return manager_->Add(std::move(tweener));
}

Tween Tweens::DOMove(Transform& target, const glm::vec3& end, float duration) {
    Handle<Transform> h(target);
    // Getter and setter must use the same space: a start read in world space but written as a
    // local position would make the object jump under a moved parent.
    return Owned(target, std::make_shared<ValueTween<glm::vec3>>(PositionGetter(h, false), PositionSetter(h, false),
                                                                 end, duration));
}

Tween Tweens::DOLocalMove(Transform& target, const glm::vec3& end, float duration) {
    Handle<Transform> h(target);
    return Owned(target, std::make_shared<ValueTween<glm::vec3>>(PositionGetter(h, true), PositionSetter(h, true),
                                                                 end, duration));
}

Tween Tweens::MoveAxis(Transform& target, int axis, bool local, float end, float duration) {
    Handle<Transform> h(target);
    auto get = PositionGetter(h, local);
    auto set = PositionSetter(h, local);
    const auto i = static_cast<glm::vec3::length_type>(axis);
    return Owned(target, std::make_shared<ValueTween<float>>([get, i] { return get()[i]; },
                                                             [get, set, i](const float& v) {
                                                                 // The whole position is read again on each write and
                                                                 // one component replaced. From (1, 2, 3), axis 1
                                                                 // with v = 5 writes (1, 5, 3), so tweens on x and z
                                                                 // can run at the same time without undoing each
                                                                 // other.
                                                                 glm::vec3 p = get();
                                                                 p[i] = v;
                                                                 set(p);
                                                             },
                                                             end, duration));
}

Tween Tweens::DOJump(Transform& target, const glm::vec3& end, float jumpPower, int numJumps, float duration) {
    Handle<Transform> h(target);
    return Owned(target, std::make_shared<JumpTween>(PositionGetter(h, false), PositionSetter(h, false), end,
                                                     jumpPower, numJumps, duration));
}

Tween Tweens::DOLocalJump(Transform& target, const glm::vec3& end, float jumpPower, int numJumps, float duration) {
    Handle<Transform> h(target);
    return Owned(target, std::make_shared<JumpTween>(PositionGetter(h, true), PositionSetter(h, true), end,
                                                     jumpPower, numJumps, duration));
}

Tween Tweens::DOScale(Transform& target, float end, float duration) {
    // All three axes go to the same end even from an uneven start: from (1, 2, 3) to 2, an eased
    // progress of 0.5 gives (1.5, 2, 2.5).
    return DOScale(target, glm::vec3(end), duration);
}

Tween Tweens::DOScale(Transform& target, const glm::vec3& end, float duration) {
    Handle<Transform> h(target);
    return Owned(target, std::make_shared<ValueTween<glm::vec3>>(
                             [h] { return h ? h->localScale() : glm::vec3(1.0f); },
                             [h](const glm::vec3& s) {
                                 if (auto* t = h.get()) t->SetLocalScale(s);
                             },
                             end, duration));
}

Tween Tweens::DOLookAt(Transform& target, const glm::vec3& point, float duration, const glm::vec3& up) {
    // LookAtTween takes the handle itself, not a getter and setter pair like the tweens above.
    return Owned(target, std::make_shared<LookAtTween>(Handle<Transform>(target), point, up, duration));
}

}  // namespace kv::engine::tween
