#pragma once
#include <concepts>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/DelayedCallHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace kv::engine {
class Scene;
}

namespace kv::engine::tween {

// The ways to start a tween. Each returns a running tween (it first moves on the next update) that reads
// its start value when it starts and dies with the object it animates. Defaults: game time, InOutQuad.
class Tweens {
public:
    explicit Tweens(TweenManager& manager) : manager_(&manager) {}
    // The scene's manager (InstallRuntimeSystems adds it); throws std::logic_error when there is none.
    explicit Tweens(Scene& scene);

    TweenManager& manager() const { return *manager_; }

    // World position; the local forms move in the parent's space.
    Tween DOMove(Transform& target, const glm::vec3& end, float duration);
    Tween DOLocalMove(Transform& target, const glm::vec3& end, float duration);
    // One axis of the position; the other two are left to whatever else moves them.
    Tween DOMoveX(Transform& target, float end, float duration) { return MoveAxis(target, 0, false, end, duration); }
    Tween DOMoveY(Transform& target, float end, float duration) { return MoveAxis(target, 1, false, end, duration); }
    Tween DOMoveZ(Transform& target, float end, float duration) { return MoveAxis(target, 2, false, end, duration); }
    Tween DOLocalMoveX(Transform& target, float end, float duration) { return MoveAxis(target, 0, true, end, duration); }
    Tween DOLocalMoveY(Transform& target, float end, float duration) { return MoveAxis(target, 1, true, end, duration); }
    Tween DOLocalMoveZ(Transform& target, float end, float duration) { return MoveAxis(target, 2, true, end, duration); }
    // A move to end in numJumps hops of height jumpPower (the curve is described in JumpTween.h).
    Tween DOJump(Transform& target, const glm::vec3& end, float jumpPower, int numJumps, float duration);
    Tween DOLocalJump(Transform& target, const glm::vec3& end, float jumpPower, int numJumps, float duration);
    // Local scale, uniform or per axis.
    Tween DOScale(Transform& target, float end, float duration);
    Tween DOScale(Transform& target, const glm::vec3& end, float duration);
    // Turns the transform until its forward axis faces the world point.
    Tween DOLookAt(Transform& target, const glm::vec3& point, float duration, const glm::vec3& up = {0, 1, 0});

    // Any float, vector or colour (glm::vec4) through a getter and a setter, for example a blend-shape
    // weight. With an owner the tween dies when the owner is destroyed.
    template <class T, class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, const T& end, float duration, Object* owner = nullptr) {
        auto tweener = std::make_shared<ValueTween<T>>(std::function<T()>(std::forward<Getter>(getter)),
                                                       std::function<void(const T&)>(std::forward<Setter>(setter)),
                                                       end, duration);
        if (owner) tweener->SetOwner(Handle<Object>(owner));
        return manager_->Add(std::move(tweener));
    }

    // Anchored position of anything with anchoredPosition() and SetAnchoredPosition(vec2).
    template <class Rect>
        requires requires(Rect& r, glm::vec2 v) {
            { r.anchoredPosition() } -> std::convertible_to<glm::vec2>;
            r.SetAnchoredPosition(v);
        }
    Tween DOAnchorPos(Rect& rect, const glm::vec2& end, float duration) {
        Handle<Rect> h(rect);
        return To(
            [h] { return h ? glm::vec2(h->anchoredPosition()) : glm::vec2(0.0f); },
            [h](const glm::vec2& v) {
                if (auto* r = h.get()) r->SetAnchoredPosition(v);
            },
            end, duration, &rect);
    }
    // Alpha of anything with color() and SetColor(vec4): images and texts.
    template <class Graphic>
        requires requires(Graphic& g, glm::vec4 c) {
            { g.color() } -> std::convertible_to<glm::vec4>;
            g.SetColor(c);
        }
    Tween DOFade(Graphic& graphic, float endAlpha, float duration) {
        Handle<Graphic> h(graphic);
        return To(
            [h] { return h ? glm::vec4(h->color()).w : 0.0f; },
            [h](const float& a) {
                if (auto* g = h.get()) {
                    glm::vec4 c = g->color();
                    c.w = a;
                    g->SetColor(c);
                }
            },
            endAlpha, duration, &graphic);
    }
    // Fill amount of anything with fillAmount() and SetFillAmount(float).
    template <class Image>
        requires requires(Image& i, float f) {
            { i.fillAmount() } -> std::convertible_to<float>;
            i.SetFillAmount(f);
        }
    Tween DOFillAmount(Image& image, float end, float duration) {
        Handle<Image> h(image);
        return To(
            [h] { return h ? static_cast<float>(h->fillAmount()) : 0.0f; },
            [h](const float& f) {
                if (auto* i = h.get()) i->SetFillAmount(f);
            },
            end, duration, &image);
    }

    // A callback after a delay, in real time by default; it survives KillAll.
    DelayedCallHandle DelayedCall(float seconds, std::function<void()> callback, bool realTime = true,
                                  Object* owner = nullptr) {
        return manager_->DelayedCall(seconds, std::move(callback), realTime, owner);
    }
    void KillAll() { manager_->KillAll(); }

private:
    Tween MoveAxis(Transform& target, int axis, bool local, float end, float duration);
    Tween Owned(Transform& target, std::shared_ptr<Tweener> tweener);

    TweenManager* manager_;
};

}  // namespace kv::engine::tween
