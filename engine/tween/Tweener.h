#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/Handle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace kv::engine::tasks {
class TaskScheduler;
}

namespace kv::engine::tween {

// What a tween still needs from its manager after it was handed out: the scheduler that resumes the
// awaiters of a killed tween. The manager clears it when it shuts down.
struct TweenerContext {
    tasks::TaskScheduler* scheduler = nullptr;
};

// One running animation: timing, ease, loops, lifetime and awaiters. Subclasses say what is animated:
// they read their start value when the tween starts and write a value for an eased progress.
// Game code holds it through a Tween handle; the manager owns it while it runs.
class Tweener : public std::enable_shared_from_this<Tweener> {
public:
    explicit Tweener(float durationSeconds);
    virtual ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void SetEase(Ease ease) { ease_ = ease; }
    void SetDelay(float seconds) { delay_ = seconds; }
    // Loops of 0 or 1 play once; -1 (or any negative count) loops until killed.
    void SetLoops(int loops, LoopType type) {
        loops_ = loops == 0 ? 1 : loops;
        loopType_ = type;
    }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    // Real time ignores the global time scale; game time (the default) follows it.
    void SetRealTime(bool realTime) { realTime_ = realTime; }
    // The tween dies with this object (it animates it, or belongs to it).
    void SetOwner(Handle<Object> owner) {
        owner_ = std::move(owner);
        owned_ = true;
    }
    // The tween is killed where it stands when the token fires (at once if it already has).
    void BindToken(const tasks::CancellationToken& token);
    // The manager hands the tween its context and the clocks' readings at the moment it was added;
    // the tween's time counts from there, so it gets none of the frame it was made in.
    void Begin(std::shared_ptr<TweenerContext> context, std::int64_t gameNowTicks, std::int64_t realNowTicks) {
        context_ = std::move(context);
        gameBegin_ = gameNowTicks;
        realBegin_ = realNowTicks;
    }

    float duration() const { return duration_; }
    bool IsActive() const { return state_ == State::Running; }
    bool IsComplete() const { return state_ == State::Completed; }
    bool IsKilled() const { return state_ == State::Killed; }

    // Brings the tween to the clocks' current readings; the manager calls it in creation order.
    void Advance(std::int64_t gameNowTicks, std::int64_t realNowTicks);
    // Stops the tween. With complete it first jumps to its final value and runs OnComplete.
    // Awaiters go on at the next update either way, never inside this call.
    void Kill(bool complete);
    // Finishes when the tween completes (in that update) or is killed (on the next update); never throws.
    tasks::Task<> AwaitCompletion();

protected:
    // Reads the start value; runs once, on the first update after the delay.
    virtual void OnStart() = 0;
    // Writes the value for an eased progress: 0 is exactly the start, 1 exactly the end.
    virtual void Apply(float eased) = 0;

private:
    enum class State { Running, Completed, Killed };
    void StartIfNeeded();
    void ApplyFinal();
    void Finish(State state);

    float duration_;
    float delay_ = 0.0f;
    Ease ease_ = kDefaultEase;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;
    std::function<void()> onComplete_;
    Handle<Object> owner_;
    bool owned_ = false;
    Disposable tokenRegistration_;
    std::shared_ptr<TweenerContext> context_;
    std::vector<std::shared_ptr<tasks::detail::TaskState<void>>> awaiters_;
    std::int64_t gameBegin_ = 0;
    std::int64_t realBegin_ = 0;
    bool started_ = false;
    State state_ = State::Running;
};

}  // namespace kv::engine::tween
