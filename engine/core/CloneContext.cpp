#include "engine/core/CloneContext.h"

namespace kv::engine {
namespace {
// Emptied storage left by the last map (context) of this thread, for the next one to take.
template <class V>
V& Spare() {
    thread_local V spare;
    return spare;
}

template <class V>
void GiveBack(V& list) {
    list.clear();
    V& spare = Spare<V>();
    if (list.capacity() > spare.capacity()) spare.swap(list);
}
}  // namespace

CloneMap::CloneMap() {
    entries_.swap(Spare<decltype(entries_)>());
    slots_.swap(Spare<decltype(slots_)>());
}

CloneMap::~CloneMap() {
    GiveBack(entries_);
    GiveBack(slots_);
}

void CloneMap::Seal() {
    // At most half full, so a miss ends after a probe or two.
    unsigned log2 = 3;
    while ((std::size_t{1} << log2) < entries_.size() * 2) ++log2;
    shift_ = 64 - log2;
    const std::size_t mask = (std::size_t{1} << log2) - 1;
    slots_.assign(mask + 1, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t s = SlotOf(entries_[i].original);
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = static_cast<std::uint32_t>(i + 1);
    }
    sealed_ = true;
}

Object* CloneMap::Find(const Object* original) const {
    if (!sealed_) {
        for (const auto& e : entries_)
            if (e.original == original) return e.copy;
        return nullptr;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(original);; s = (s + 1) & mask) {
        const std::uint32_t i = slots_[s];
        if (i == 0) return nullptr;
        if (entries_[i - 1].original == original) return entries_[i - 1].copy;
    }
}

CloneContext::CloneContext() : previous_(active_) {
    handles_.swap(Spare<decltype(handles_)>());
    active_ = this;
}

CloneContext::~CloneContext() {
    active_ = previous_;
    GiveBack(handles_);
}

void CloneContext::RemapAll(const CloneMap& map) {
    active_ = previous_;  // remapping assigns handles; those must not be recorded again
    for (auto& [handle, fn] : handles_) fn(handle, map);
    handles_.clear();
}

}  // namespace kv::engine
