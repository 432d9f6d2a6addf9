/*
 * Turns clock readings into eased progress for one tween and ends it exactly once. Advance works
 * out the elapsed time afresh from the begin readings on each update, so nothing accumulates, and
 * passes the eased result to the subclass's Apply. Completion, a kill, a destroyed owner and a
 * fired token all end in Finish, which lets go of the token, the callback and the awaiters.
 */
#include "engine/tween/Tweener.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Guard.h"
#include "engine/tasks/TaskScheduler.h"

namespace kv::engine::tween {

Tweener::Tweener(float durationSeconds) : duration_(durationSeconds > 0.0f ? durationSeconds : 0.0f) {}

Tweener::~Tweener() {
    if (tokenRegistration_) tokenRegistration_->Dispose();
}

void Tweener::BindToken(const tasks::CancellationToken& token) {
    if (state_ != State::Running || !token.CanBeCanceled()) return;
    if (tokenRegistration_) tokenRegistration_->Dispose();
    // The registration holds just a weak reference, so a long-lived token does not keep the tween
    // alive. The tween must already be held by a shared_ptr for this to work.
    std::weak_ptr<Tweener> weak = weak_from_this();
    tokenRegistration_ = token.Register([weak] {
        if (auto self = weak.lock()) self->Kill(false);
    });
}

void Tweener::StartIfNeeded() {
    if (started_) return;
    started_ = true;
    OnStart();
}

void Tweener::ApplyFinal() {
    // An even number of yoyo loops ends back where it started.
    const bool backAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    Apply(backAtStart ? 0.0f : 1.0f);
}

void Tweener::Advance(std::int64_t gameNowTicks, std::int64_t realNowTicks) {
    if (state_ != State::Running) return;
    if (owned_ && !owner_) {
        Finish(State::Killed);
        return;
    }
    const std::int64_t elapsed = realTime_ ? realNowTicks - realBegin_ : gameNowTicks - gameBegin_;
    const std::int64_t delayTicks = SecondsToTicks(delay_ > 0.0f ? delay_ : 0.0f);
    if (elapsed < delayTicks) return;
    StartIfNeeded();

    const std::int64_t position = elapsed - delayTicks;
    const std::int64_t loopTicks = SecondsToTicks(duration_);
    const bool infinite = loops_ < 0;
    // A duration of zero ticks must take this branch, or the division below would be by zero. With
    // infinite loops such a tween rewrites its final value on each update and keeps running.
    if (loopTicks <= 0 || (!infinite && position >= loopTicks * loops_)) {
        ApplyFinal();
        if (!infinite) Finish(State::Completed);
        return;
    }
    // In a yoyo with 2 s loops, a position of 3.5 s gives loop 1 and t 0.75, so the ease is
    // evaluated at 0.25.
    const std::int64_t loop = position / loopTicks;
    const float t = static_cast<float>(static_cast<double>(position % loopTicks) / static_cast<double>(loopTicks));
    // A backward yoyo loop replays the forward curve in reverse time.
    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    Apply(EvaluateEase(ease_, backward ? 1.0f - t : t));
}

void Tweener::Kill(bool complete) {
    if (state_ != State::Running) return;
    // A destroyed owner turns a completing kill into a plain one: no final value, no onComplete.
    if (complete && !(owned_ && !owner_)) {
        Guarded("tween completion", [this] {
            StartIfNeeded();
            ApplyFinal();
        });
        // Leaving Running before the callback makes a Kill from inside it return at once.
        state_ = State::Completed;
        if (auto callback = std::exchange(onComplete_, nullptr)) Guarded("tween completion", callback);
    }
    Finish(State::Killed);
}

void Tweener::Finish(State state) {
    // Kill(true) has already completed; its awaiters still count as released by a kill.
    const bool killed = state == State::Killed;
    if (state_ == State::Running) state_ = state;
    if (tokenRegistration_) std::exchange(tokenRegistration_, nullptr)->Dispose();
    // Both are moved to locals first, so code they run that reaches back into this tween cannot
    // release them twice.
    auto callback = std::exchange(onComplete_, nullptr);
    auto awaiters = std::move(awaiters_);
    awaiters_.clear();
    if (!killed && callback) Guarded("tween completion", callback);

    tasks::TaskScheduler* scheduler = context_ ? context_->scheduler : nullptr;
    for (auto& awaiter : awaiters) {
        auto routine = awaiter->Complete();
        if (!routine) continue;
        if (!killed)
            routine.resume();
        else if (scheduler)
            scheduler->Post(routine);
        else
            routine.destroy();  // the scene has shut down: nothing will ever resume it
    }
}

tasks::Task<> Tweener::AwaitCompletion() {
    auto awaiter = std::make_shared<tasks::detail::TaskState<void>>();
    // Finish has already emptied the list of an ended tween, so a state added now would never be
    // completed.
    if (state_ == State::Running)
        awaiters_.push_back(awaiter);
    else
        awaiter->done = true;
    return tasks::Task<>(awaiter);
}

}  // namespace kv::engine::tween
