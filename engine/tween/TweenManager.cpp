#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/tasks/TaskScheduler.h"

namespace kv::engine::tween {

TweenManager::TweenManager(const Time& time, tasks::TaskScheduler& scheduler)
    : time_(&time), context_(std::make_shared<TweenerContext>()) {
    context_->scheduler = &scheduler;
}

TweenManager::~TweenManager() {
    // Handles may outlive the manager; their tweens must not reach a scheduler that is gone.
    context_->scheduler = nullptr;
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    (void)sequences;  // no sequences here; the game sets it together with the tween count
    if (tweens > 0) tweens_.reserve(static_cast<std::size_t>(tweens));
}

Tween TweenManager::Add(std::shared_ptr<Tweener> tweener) {
    if (!tweener) return {};
    tweener->Begin(context_, time_->gameTicks(), time_->realTicks());
    if (shutDown_)
        tweener->Kill(false);
    else
        added_.push_back(tweener);
    return Tween(std::move(tweener));
}

DelayedCallHandle TweenManager::DelayedCall(float seconds, std::function<void()> callback, bool realTime,
                                            Object* owner) {
    auto call = std::make_shared<DelayedCallHandle::State>();
    call->realTime = realTime;
    const std::int64_t now = realTime ? time_->realTicks() : time_->gameTicks();
    call->dueTicks = now + SecondsToTicks(seconds > 0.0f ? seconds : 0.0f);
    call->callback = std::move(callback);
    if (owner) {
        call->owner = Handle<Object>(owner);
        call->owned = true;
    }
    if (shutDown_) call->active = false;
    if (call->active) addedCalls_.push_back(call);
    return DelayedCallHandle(std::move(call));
}

void TweenManager::KillAll() {
    // A kill only marks the tween and posts its awaiters; the lists are swept on the next update.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all) t->Kill(false);
}

std::size_t TweenManager::activeTweenCount() const {
    auto active = [](const std::shared_ptr<Tweener>& t) { return t->IsActive(); };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), active) +
                                    std::count_if(added_.begin(), added_.end(), active));
}

std::size_t TweenManager::activeDelayedCallCount() const {
    auto active = [](const std::shared_ptr<DelayedCallHandle::State>& c) { return c->active; };
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), active) +
                                    std::count_if(addedCalls_.begin(), addedCalls_.end(), active));
}

void TweenManager::Update() {
    if (shutDown_) return;
    UpdateTweens();
    UpdateDelayedCalls();
}

void TweenManager::UpdateTweens() {
    const std::int64_t gameNow = time_->gameTicks();
    const std::int64_t realNow = time_->realTicks();
    tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
    added_.clear();
    // Callbacks and resumed awaiters may add tweens (they land in added_) or kill any tween (it is
    // only marked), so this list stays as it is during the walk.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto tweener = tweens_[i];
        if (!tweener->IsActive()) continue;
        const bool ok = Guarded("tween update", [&] { tweener->Advance(gameNow, realNow); });
        if (!ok) tweener->Kill(false);  // a broken setter would fail again every frame
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tweener>& t) { return !t->IsActive(); });
}

void TweenManager::UpdateDelayedCalls() {
    calls_.insert(calls_.end(), std::make_move_iterator(addedCalls_.begin()),
                  std::make_move_iterator(addedCalls_.end()));
    addedCalls_.clear();
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto call = calls_[i];
        if (!call->active) continue;
        if (call->owned && !call->owner) {
            call->active = false;
            call->callback = nullptr;
            continue;
        }
        if ((call->realTime ? time_->realTicks() : time_->gameTicks()) < call->dueTicks) continue;
        call->active = false;
        if (auto callback = std::exchange(call->callback, nullptr)) Guarded("delayed call", callback);
    }
    std::erase_if(calls_, [](const std::shared_ptr<DelayedCallHandle::State>& c) { return !c->active; });
}

void TweenManager::OnPhase(FramePhase phase, Scene&) {
    if (phase == FramePhase::Update) Update();
}

void TweenManager::OnShutdown(Scene&) {
    if (shutDown_) return;
    // The scheduler shuts down after us and destroys the awaiters this hands it.
    KillAll();
    shutDown_ = true;
    context_->scheduler = nullptr;
    tweens_.clear();
    added_.clear();
    for (auto* list : {&calls_, &addedCalls_})
        for (auto& c : *list) DelayedCallHandle(c).Kill();
    calls_.clear();
    addedCalls_.clear();
}

}  // namespace kv::engine::tween
