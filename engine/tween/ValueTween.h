#pragma once
#include <functional>
#include <utility>

#include "engine/tween/Tweener.h"

namespace kv::engine::tween {

// Tweens any value that can be blended linearly (float, vectors, colours) through a getter and a setter.
// The getter is read once, when the tween starts; the setter is called on every update.
template <class T>
class ValueTween final : public Tweener {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float durationSeconds)
        : Tweener(durationSeconds), getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

protected:
    void OnStart() override {
        if (getter_) start_ = getter_();
    }
    void Apply(float eased) override {
        if (!setter_) return;
        if (eased == 1.0f)
            setter_(end_);
        else if (eased == 0.0f)
            setter_(start_);
        else
            setter_(start_ + (end_ - start_) * eased);
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_{};
    T end_;
};

}  // namespace kv::engine::tween
