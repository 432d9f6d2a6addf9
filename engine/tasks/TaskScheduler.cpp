/*
 * Parks suspended coroutines and resumes them from Tick in the Update phase. Awaiting Delay or
 * NextFrame goes through a DelayAwaiter, whose await_suspend puts a shared Wait into waits_, while
 * Post queues bare handles in posted_. Tick takes both lists, resumes the posted handles first and
 * then the due waits. Whatever is still parked at shutdown or destruction has its frame destroyed
 * by DestroyAll.
 */
#include "engine/tasks/TaskScheduler.h"

#include "engine/tasks/OperationCanceledException.h"

namespace kv::engine::tasks {

TaskScheduler::~TaskScheduler() { DestroyAll(); }

TaskScheduler::DelayAwaiter TaskScheduler::Delay(double seconds, DelayType type, CancellationToken token) {
    return DelayAwaiter{this, seconds, type, std::move(token), false, nullptr};
}

TaskScheduler::DelayAwaiter TaskScheduler::NextFrame(CancellationToken token) {
    return DelayAwaiter{this, 0.0, DelayType::GameTime, std::move(token), true, nullptr};
}

bool TaskScheduler::DelayAwaiter::await_ready() const noexcept {
    // A token that has already fired skips the suspension, and await_resume then throws at once
    // instead of on a later update.
    if (token.IsCancellationRequested()) return true;
    return !nextFrame && seconds <= 0.0;
}

void TaskScheduler::DelayAwaiter::await_suspend(std::coroutine_handle<> h) {
    wait = std::make_shared<Wait>();
    wait->routine = h;
    wait->type = type;
    wait->nextFrame = nextFrame;
    const std::int64_t now = type == DelayType::GameTime ? scheduler->time_->gameTicks() : scheduler->time_->realTicks();
    wait->due = now + SecondsToTicks(seconds);
    if (token.CanBeCanceled()) {
        // The token's callback holds the wait weakly and only sets a flag, so cancelling does not
        // resume the routine on the spot: a later Tick counts the wait as due, and await_resume
        // throws.
        std::weak_ptr<Wait> weak = wait;
        wait->registration = token.Register([weak] {
            if (auto w = weak.lock()) w->cancelled = true;
        });
    }
    scheduler->waits_.push_back(wait);
}

void TaskScheduler::DelayAwaiter::await_resume() {
    if (wait && wait->registration) wait->registration->Dispose();
    if (token.IsCancellationRequested()) throw OperationCanceledException();
}

void TaskScheduler::Post(std::coroutine_handle<> routine) {
    if (routine) posted_.push_back(routine);
}

void TaskScheduler::OnPhase(FramePhase phase, Scene&) {
    if (phase == FramePhase::Update) Tick();
}

void TaskScheduler::Tick() {
    // A routine resumed below may reach Tick again; the nested call does nothing.
    if (ticking_) return;
    ticking_ = true;
    // Only what was waiting before this update is looked at: a routine that resumes here and waits
    // again, even for the next frame, goes on at the next update, never twice in this one.
    auto current = std::move(waits_);
    waits_.clear();
    // Continuations posted before this update, then the waits that are due, in the order they began.
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto h : posted) h.resume();

    std::vector<std::shared_ptr<Wait>> due;
    std::vector<std::shared_ptr<Wait>> keep;
    for (auto& w : current) {
        const std::int64_t now = w->type == DelayType::GameTime ? time_->gameTicks() : time_->realTicks();
        if (w->cancelled || w->nextFrame || now >= w->due)
            due.push_back(w);
        else
            keep.push_back(w);
    }
    // Posted routines resumed above may already have added new waits, so the older ones go in
    // front to keep the list in the order the waits began.
    waits_.insert(waits_.begin(), keep.begin(), keep.end());
    for (auto& w : due) {
        auto h = std::exchange(w->routine, {});
        if (h) h.resume();
    }
    ticking_ = false;
}

void TaskScheduler::DestroyAll() {
    // Both lists are moved out first, because destroying a frame runs its destructors, and those
    // may call back into this scheduler.
    auto waits = std::move(waits_);
    waits_.clear();
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& w : waits) {
        if (w->registration) w->registration->Dispose();
        if (auto h = std::exchange(w->routine, {})) h.destroy();
    }
    for (auto h : posted) h.destroy();
}

void TaskScheduler::OnShutdown(Scene&) { DestroyAll(); }

}  // namespace kv::engine::tasks
