/*
 * Helpers on top of Task<>: logging the failure of a forgotten task, waiting for a list, turning
 * cancellation into a bool, and ending a wait early when a token fires. The early end goes through
 * ExternalCancelAwaiter, which places the waiter both on the inner task and behind a token
 * callback. Whichever side comes first takes the waiter, and the other then finds it gone, so it
 * is resumed once.
 */
#include "engine/tasks/TaskUtils.h"

#include "engine/core/Log.h"
#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskScheduler.h"

namespace kv::engine::tasks {

void detail::ReportForgottenFailure(std::exception_ptr error) {
    // An exception_ptr cannot be inspected directly, so it is rethrown to sort it by type.
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        // a cancelled routine that nobody waits for simply ends
    } catch (const std::exception& e) {
        Log::Always(std::string("a background routine failed: ") + e.what());
    } catch (...) {
        Log::Always("a background routine failed with an unknown exception");
    }
}

// Nothing suspends before the end, so the task is already done when the caller receives it.
Task<> CompletedTask() { co_return; }

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    // Task coroutines start running when they are created, so awaiting them in turn does not hold
    // the later ones back. A failure is remembered rather than thrown here, so the remaining tasks
    // are still awaited.
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

namespace {
struct ExternalCancel {
    std::coroutine_handle<> waiter;
    bool cancelled = false;
    Disposable registration;
};

struct ExternalCancelAwaiter {
    std::shared_ptr<detail::TaskState<void>> inner;
    CancellationToken token;
    TaskScheduler* scheduler;
    std::shared_ptr<ExternalCancel> ctl = std::make_shared<ExternalCancel>();

    ExternalCancelAwaiter(std::shared_ptr<detail::TaskState<void>> i, CancellationToken t, TaskScheduler* s)
        : inner(std::move(i)), token(std::move(t)), scheduler(s) {}
    // A copy would share ctl, and its destructor would dispose the registration the other awaiter
    // still relies on.
    ExternalCancelAwaiter(const ExternalCancelAwaiter&) = delete;
    ~ExternalCancelAwaiter() {
        if (ctl->registration) ctl->registration->Dispose();
    }

    // If the token has already fired, await_resume finds the inner task unfinished and throws; an
    // inner task that is already done wins over the token and gives its own outcome.
    bool await_ready() const noexcept { return !inner || inner->done || token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h) {
        ctl->waiter = h;
        inner->continuation = h;
        std::weak_ptr<ExternalCancel> weakCtl = ctl;
        std::weak_ptr<detail::TaskState<void>> weakInner = inner;
        TaskScheduler* s = scheduler;
        ctl->registration = token.Register([weakCtl, weakInner, s] {
            auto c = weakCtl.lock();
            auto in = weakInner.lock();
            if (!c || !c->waiter || !in || in->continuation != c->waiter) return;  // already finished
            // Detached here, so the inner task's later finish cannot resume the same waiter a
            // second time.
            in->continuation = {};
            in->forgotten = true;  // it runs on with nobody waiting: a later failure must still be logged
            c->cancelled = true;
            auto h = std::exchange(c->waiter, {});
            if (s)
                s->Post(h);
            else
                h.resume();
        });
    }
    void await_resume() {
        if (ctl->registration) ctl->registration->Dispose();
        ctl->waiter = {};
        if (ctl->cancelled || (inner && !inner->done)) throw OperationCanceledException();
        if (inner && inner->error) std::rethrow_exception(inner->error);
    }
};
}  // namespace

Task<> AttachExternalCancellation(Task<> task, CancellationToken token, TaskScheduler* scheduler) {
    co_await ExternalCancelAwaiter(task.state(), std::move(token), scheduler);
}

Task<bool> SuppressCancellationThrow(Task<> task) {
    bool cancelled = false;
    try {
        co_await task;
    } catch (const OperationCanceledException&) {
        cancelled = true;
    }
    co_return cancelled;
}

}  // namespace kv::engine::tasks
