#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace kv::engine::tween {

// A callback that runs once after a delay. Delayed calls are kept apart from tweens: KillAll leaves
// them running, and only Kill on their own handle stops them.
class DelayedCallHandle {
public:
    // The call as the manager keeps it.
    struct State {
        std::int64_t dueTicks = 0;  // on the clock it runs on
        bool realTime = true;
        std::function<void()> callback;
        Handle<Object> owner;
        bool owned = false;
        bool active = true;
    };

    DelayedCallHandle() = default;
    explicit DelayedCallHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // The callback will not run.
    void Kill();
    // True until the callback has run or the call was killed.
    bool IsActive() const { return state_ && state_->active; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace kv::engine::tween
