/*
 * Forwards each call on the handle to the shared Tweener and does nothing when the handle is
 * empty. The setters return the handle they were called on, so calls can be chained, and a change
 * made through one copy reaches the tween the other copies hold.
 */
#include "engine/tween/Tween.h"

#include "engine/tasks/TaskUtils.h"

namespace kv::engine::tween {

Tween& Tween::SetEase(Ease ease) {
    if (tweener_) tweener_->SetEase(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (tweener_) tweener_->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (tweener_) tweener_->SetLoops(loops, type);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (tweener_) tweener_->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (tweener_) tweener_->SetRealTime(realTime);
    return *this;
}

Tween& Tween::BindToken(const tasks::CancellationToken& token) {
    if (tweener_) tweener_->BindToken(token);
    return *this;
}

void Tween::Kill(bool complete) {
    // Held here: the completion callback may drop the handle this call came through.
    if (auto keep = tweener_) keep->Kill(complete);
}

tasks::Task<> Tween::AwaitCompletion() const {
    // An empty handle gives a finished task, so awaiting it continues at once.
    return tweener_ ? tweener_->AwaitCompletion() : tasks::CompletedTask();
}

}  // namespace kv::engine::tween
