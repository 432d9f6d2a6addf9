#pragma once
#include <vector>

#include "engine/core/Disposable.h"

namespace kv::engine::messaging {

// Collects subscriptions; Build() makes the one disposable that ends them all.
class DisposableBagBuilder {
public:
    void Add(Disposable d) {
        if (d) items_.push_back(std::move(d));
    }
    Disposable Build() {
        auto items = std::move(items_);
        items_.clear();
        return MakeDisposable([items = std::move(items)] {
            for (const auto& d : items) d->Dispose();
        });
    }
    // Ends what was added so far without building (a set-up that failed half way).
    void DisposeAll() {
        auto items = std::move(items_);
        items_.clear();
        for (const auto& d : items) d->Dispose();
    }
    std::size_t size() const { return items_.size(); }

private:
    std::vector<Disposable> items_;
};

// Extension-style helper: `AddTo(sub, bag)`.
inline void AddTo(Disposable d, DisposableBagBuilder& bag) { bag.Add(std::move(d)); }

}  // namespace kv::engine::messaging
