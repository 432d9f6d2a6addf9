/*
 * Implements cancellation through one state that a source and its tokens share. `Cancel()` sets
 * the flag and drains the callback list; a linked source is simply a callback registered on each
 * parent token that cancels the new source.
 */
#include "engine/tasks/CancellationToken.h"

#include "engine/core/Guard.h"
#include "engine/tasks/OperationCanceledException.h"

namespace kv::engine::tasks {

void detail::CancelState::Cancel() {
    if (cancelled) return;
    // Set before any callback runs, so a callback that calls `Cancel()` again returns at once.
    cancelled = true;
    // One at a time from the live list, so a registration withdrawn by an earlier callback (its owner
    // went away) never runs. Registrations made now run at once inside Register.
    while (!callbacks.empty()) {
        // Taken off the list before it runs, since the callback may itself change the list by
        // disposing registrations.
        auto cb = std::move(callbacks.front().second);
        callbacks.erase(callbacks.begin());
        Guarded("cancellation callback", cb);
    }
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

Disposable CancellationToken::Register(std::function<void()> callback) const {
    // A default token has no state, so the callback is dropped without running.
    if (!state_) return MakeDisposable({});
    if (state_->cancelled) {
        Guarded("cancellation callback", callback);
        return MakeDisposable({});
    }
    const auto id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(callback));
    // The weak pointer lets a handle outlive the state and then do nothing. Removal goes by id
    // because positions shift as entries are erased.
    std::weak_ptr<detail::CancelState> weak = state_;
    return MakeDisposable([weak, id] {
        if (auto s = weak.lock()) {
            auto& cbs = s->callbacks;
            for (auto it = cbs.begin(); it != cbs.end(); ++it)
                if (it->first == id) {
                    cbs.erase(it);
                    break;
                }
        }
    });
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}
CancellationTokenSource::~CancellationTokenSource() { Dispose(); }

void CancellationTokenSource::Cancel() { state_->Cancel(); }

void CancellationTokenSource::Dispose() {
    for (auto& l : links_) l->Dispose();
    links_.clear();
}

std::unique_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinkedTokenSource(
    std::initializer_list<CancellationToken> tokens) {
    auto src = std::make_unique<CancellationTokenSource>();
    std::weak_ptr<detail::CancelState> weak = src->state_;
    for (const auto& t : tokens) {
        // If a token has already fired, this runs immediately and the source is returned
        // cancelled.
        src->links_.push_back(t.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        }));
    }
    return src;
}

}  // namespace kv::engine::tasks
