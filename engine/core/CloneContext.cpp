#include "engine/core/CloneContext.h"

#include <algorithm>
#include <functional>

namespace kv::engine {
namespace {
thread_local CloneContext* g_active = nullptr;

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

CloneMap::CloneMap() { entries_.swap(Spare<decltype(entries_)>()); }
CloneMap::~CloneMap() { GiveBack(entries_); }

void CloneMap::Seal() {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return std::less<const Object*>{}(a.original, b.original); });
    sealed_ = true;
}

Object* CloneMap::Find(const Object* original) const {
    if (!sealed_) {
        for (const auto& e : entries_)
            if (e.original == original) return e.copy;
        return nullptr;
    }
    auto it = std::lower_bound(entries_.begin(), entries_.end(), original, [](const Entry& e, const Object* o) {
        return std::less<const Object*>{}(e.original, o);
    });
    return it != entries_.end() && it->original == original ? it->copy : nullptr;
}

CloneContext* CloneContext::Active() { return g_active; }

CloneContext::CloneContext() : previous_(g_active) {
    handles_.swap(Spare<decltype(handles_)>());
    g_active = this;
}

CloneContext::~CloneContext() {
    g_active = previous_;
    GiveBack(handles_);
}

void CloneContext::RemapAll(const CloneMap& map) {
    g_active = previous_;  // remapping assigns handles; those must not be recorded again
    for (auto& [handle, fn] : handles_) fn(handle, map);
    handles_.clear();
}

}  // namespace kv::engine
