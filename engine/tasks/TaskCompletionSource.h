/*
 * Lets ordinary code finish a task that a coroutine awaits. The source and the tasks from GetTask
 * share one TaskState, so the value or error stored here is what the waiter reads. The first Try
 * call to find the state unfinished settles it; later ones return false and change nothing.
 */
#pragma once
#include <exception>
#include <memory>

#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/Task.h"

namespace kv::engine::tasks {

// A task finished by hand (a tween's completion, a callback). The waiter resumes inside the Try call.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsCompleted() const { return state_->done; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (state_->done) return false;
        state_->value = std::move(value);
        return Finish();
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (state_->done) return false;
        return Finish();
    }
    bool TrySetException(std::exception_ptr error) {
        if (state_->done) return false;
        state_->error = std::move(error);
        return Finish();
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    bool Finish() {
        // The resumed waiter may drop this source, so the local copy keeps the state alive until
        // resume returns.
        auto keep = state_;
        if (auto c = keep->Complete()) c.resume();
        return true;
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace kv::engine::tasks
