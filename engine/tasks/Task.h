#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/OperationCanceledException.h"

namespace kv::engine::tasks {

namespace detail {

// What a task's result, its failure and its one waiter live in; shared by the task handles,
// the coroutine frame and completion sources.
template <class T>
struct TaskState {
    bool done = false;
    bool forgotten = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, char, std::optional<T>> value{};
    std::coroutine_handle<> continuation;

    // Marks the task done and hands back the waiter to resume (or none).
    std::coroutine_handle<> Complete();
};

void ReportForgottenFailure(std::exception_ptr error);

template <class T>
std::coroutine_handle<> TaskState<T>::Complete() {
    done = true;
    if (error && forgotten && !continuation) ReportForgottenFailure(error);
    return std::exchange(continuation, {});
}

// A coroutine frame destroyed before it finished (its scheduler shut down): the task ends as cancelled,
// so nobody holding it reads a success or a missing value, and its waiter, which can never resume now,
// is destroyed with it.
template <class T>
void Abandon(TaskState<T>& state) noexcept {
    if (state.done) return;
    state.done = true;
    try {
        state.error = std::make_exception_ptr(OperationCanceledException());
    } catch (...) {
    }
    if (auto c = std::exchange(state.continuation, {})) c.destroy();
}

}  // namespace detail

template <class T = void>
class Task;

namespace detail {
template <class T, class Promise>
struct FinalAwaiterFor {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
        auto state = self.promise().state;  // keep it past the frame
        auto next = state->Complete();      // done before the frame goes, so its promise abandons nothing
        self.destroy();
        return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
};
}  // namespace detail

// A coroutine on the main thread. It starts at once and runs until its first wait that does not
// complete at once; awaiting a finished task continues at once.
template <class T>
class Task {
public:
    struct promise_type {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        detail::FinalAwaiterFor<T, promise_type> final_suspend() noexcept { return {}; }
        void unhandled_exception() noexcept { state->error = std::current_exception(); }
        template <class U>
        void return_value(U&& v) {
            state->value = std::forward<U>(v);
        }
        ~promise_type() {
            if (state) detail::Abandon(*state);
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}

    bool valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return !state_ || state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    // The result of a finished task; rethrows its failure. Asking too early is a logic error.
    T Result() const {
        if (!state_ || !state_->done) throw std::logic_error("the task has not finished");
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }
    // Nobody waits for this task: a failure is logged (cancellation quietly ends it).
    void Forget() {
        if (!state_ || state_->forgotten) return;
        state_->forgotten = true;
        if (state_->done && state_->error) detail::ReportForgottenFailure(state_->error);
    }

    auto operator co_await() const noexcept {
        struct Awaiter {
            std::shared_ptr<detail::TaskState<T>> s;
            bool await_ready() const noexcept { return !s || s->done; }
            void await_suspend(std::coroutine_handle<> h) noexcept { s->continuation = h; }
            T await_resume() {
                if (s->error) std::rethrow_exception(s->error);
                return std::move(*s->value);
            }
        };
        return Awaiter{state_};
    }

    const std::shared_ptr<detail::TaskState<T>>& state() const { return state_; }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class Task<void> {
public:
    struct promise_type {
        std::shared_ptr<detail::TaskState<void>> state = std::make_shared<detail::TaskState<void>>();
        Task get_return_object() { return Task(state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        detail::FinalAwaiterFor<void, promise_type> final_suspend() noexcept { return {}; }
        void unhandled_exception() noexcept { state->error = std::current_exception(); }
        void return_void() noexcept {}
        ~promise_type() {
            if (state) detail::Abandon(*state);
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<void>> s) : state_(std::move(s)) {}

    bool valid() const { return state_ != nullptr; }
    bool IsCompleted() const { return !state_ || state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    void Result() const {
        if (state_ && state_->error) std::rethrow_exception(state_->error);
    }
    void Forget() {
        if (!state_ || state_->forgotten) return;
        state_->forgotten = true;
        if (state_->done && state_->error) detail::ReportForgottenFailure(state_->error);
    }

    auto operator co_await() const noexcept {
        struct Awaiter {
            std::shared_ptr<detail::TaskState<void>> s;
            bool await_ready() const noexcept { return !s || s->done; }
            void await_suspend(std::coroutine_handle<> h) noexcept { s->continuation = h; }
            void await_resume() {
                if (s && s->error) std::rethrow_exception(s->error);
            }
        };
        return Awaiter{state_};
    }

    const std::shared_ptr<detail::TaskState<void>>& state() const { return state_; }

private:
    std::shared_ptr<detail::TaskState<void>> state_;
};

}  // namespace kv::engine::tasks
