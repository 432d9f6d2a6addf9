#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Disposable.h"

namespace kv::engine::messaging {

// The subscribers of one message (or one key): run in subscription order over a snapshot, so a handler
// added during a publish waits for the next one and a handler disposed during it is skipped.
template <class T>
class HandlerList {
public:
    // `tally`, when given, counts this list's handlers together with those of other lists.
    explicit HandlerList(std::shared_ptr<std::size_t> tally = nullptr) : tally_(std::move(tally)) {}
    ~HandlerList() {
        if (tally_) *tally_ -= entries_.size();
    }
    // Subscriptions hold the list's address.
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    Disposable Add(std::function<void(const T&)> handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        entries_.push_back(entry);
        if (tally_) ++*tally_;
        std::weak_ptr<Entry> weak = entry;
        auto* self = this;
        std::weak_ptr<bool> alive = alive_;
        return MakeDisposable([weak, self, alive] {
            auto e = weak.lock();
            if (!e) return;
            e->live = false;
            if (alive.lock()) self->Remove(e.get());
        });
    }

    void Publish(const T& message) {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->handler(message);
    }

    // Like Publish, but hands each live handler to `call` and stops as soon as `call` returns false:
    // for dispatchers that guard each handler or can be switched off half way.
    template <class F>
    void Dispatch(F&& call) {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live && !call(e->handler)) return;
    }

    // Ends every subscription at once; a publish under way skips the handlers it has not reached yet.
    void Clear() {
        for (auto& e : entries_) e->live = false;
        if (tally_) *tally_ -= entries_.size();
        entries_.clear();
    }

    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::function<void(const T&)> handler;
        bool live;
    };
    void Remove(Entry* e) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->get() == e) {
                entries_.erase(it);
                if (tally_) --*tally_;
                return;
            }
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<std::size_t> tally_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kv::engine::messaging
