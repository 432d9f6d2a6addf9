#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/tween/DelayedCallHandle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

namespace kv::engine::tasks {
class TaskScheduler;
}

namespace kv::engine::tween {

// Runs every tween and delayed call on the update step, after the task scheduler. Tweens update in
// the order they were created, so of two tweens on one value the later one wins. Time counts from the
// moment a tween or call is made: one made during an update gets none of that frame's time.
class TweenManager final : public ISceneSystem {
public:
    TweenManager(const Time& time, tasks::TaskScheduler& scheduler);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A sizing hint only: room is reserved up front, and nothing is refused past it.
    void SetCapacity(int tweens, int sequences);

    // Takes a new tween; its time starts now, so one added during an update first moves on the next.
    Tween Add(std::shared_ptr<Tweener> tweener);
    // Runs callback once after seconds, in real time unless told otherwise. With an owner, a call whose
    // owner has been destroyed does nothing.
    DelayedCallHandle DelayedCall(float seconds, std::function<void()> callback, bool realTime = true,
                                  Object* owner = nullptr);

    // Kills every tween without completing it; delayed calls run on.
    void KillAll();

    std::size_t activeTweenCount() const;
    std::size_t activeDelayedCallCount() const;

    // One update: every tween to the clocks' current readings, then the delayed calls.
    void Update();

    void OnPhase(FramePhase phase, Scene& scene) override;
    void OnShutdown(Scene&) override;

private:
    void UpdateTweens();
    void UpdateDelayedCalls();

    const Time* time_;
    std::shared_ptr<TweenerContext> context_;
    std::vector<std::shared_ptr<Tweener>> tweens_;
    std::vector<std::shared_ptr<Tweener>> added_;
    std::vector<std::shared_ptr<DelayedCallHandle::State>> calls_;
    std::vector<std::shared_ptr<DelayedCallHandle::State>> addedCalls_;
    bool shutDown_ = false;
};

}  // namespace kv::engine::tween
