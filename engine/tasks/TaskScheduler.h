#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace kv::engine::tasks {

enum class DelayType { GameTime, RealTime };

// Resumes waiting routines on the update step of the frame loop: delays in game or real time, and
// continuations posted for the next update. It owns every routine it holds, so a routine still waiting
// when the scene shuts down is destroyed rather than leaked.
class TaskScheduler final : public ISceneSystem {
public:
    explicit TaskScheduler(Time& time) : time_(&time) {}
    ~TaskScheduler() override;

    // Waits for the given seconds; zero or less continues at once. A fired token ends the wait
    // with OperationCanceledException on the next update.
    struct DelayAwaiter;
    DelayAwaiter Delay(double seconds, DelayType type = DelayType::GameTime,
                       CancellationToken token = CancellationToken::None());
    // Continues on the next update.
    DelayAwaiter NextFrame(CancellationToken token = CancellationToken::None());

    // Resumes a suspended routine on the next update step; the scheduler owns it until then.
    void Post(std::coroutine_handle<> routine);

    void OnPhase(FramePhase phase, Scene& scene) override;
    void OnShutdown(Scene&) override;
    // Runs what is due now; the Update phase calls it.
    void Tick();
    std::size_t pendingCount() const { return waits_.size() + posted_.size(); }

    struct Wait {
        std::coroutine_handle<> routine;
        std::int64_t due = 0;
        DelayType type = DelayType::GameTime;
        bool cancelled = false;
        bool nextFrame = false;
        Disposable registration;
    };

    struct DelayAwaiter {
        TaskScheduler* scheduler;
        double seconds;
        DelayType type;
        CancellationToken token;
        bool nextFrame = false;
        std::shared_ptr<Wait> wait;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> h);
        void await_resume();
    };

private:
    void DestroyAll();
    Time* time_;
    std::vector<std::shared_ptr<Wait>> waits_;
    std::vector<std::coroutine_handle<>> posted_;
    bool ticking_ = false;
};

}  // namespace kv::engine::tasks
