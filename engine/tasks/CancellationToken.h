#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Disposable.h"

namespace kv::engine::tasks {

namespace detail {
struct CancelState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    void Cancel();
};
}  // namespace detail

// A read-only view of a cancellation source. The default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const;
    // Runs the callback when the token fires (at once if it already has). Dispose to unregister.
    Disposable Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
};

// Owns cancellation: Cancel() fires every registered callback once, synchronously, in registration order.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    void Cancel();
    // Detaches from the tokens it was linked to; the source's own state stays as it is.
    void Dispose();

    // A source that is cancelled when any of the given tokens fires (or at once if one has).
    static std::unique_ptr<CancellationTokenSource> CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

private:
    std::shared_ptr<detail::CancelState> state_;
    std::vector<Disposable> links_;
};

}  // namespace kv::engine::tasks
