#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kv::engine {

class Object;

// Old object -> its copy, for one Instantiate call. A flat list of plain pointers (the copies are owned by
// the tree being made): one copy adds a few dozen entries, and after Seal() each look-up is a binary search.
class CloneMap {
public:
    // The list's storage is handed from one Instantiate to the next, so a board of copies allocates none.
    CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    void Reserve(std::size_t n) { entries_.reserve(n); }
    void Add(const Object* original, Object* copy) {
        entries_.push_back({original, copy});
        sealed_ = false;
    }
    // Sorts the list for look-ups; call once every copy has been added.
    void Seal();
    // The copy of original, or nullptr.
    Object* Find(const Object* original) const;

private:
    struct Entry {
        const Object* original;
        Object* copy;
    };
    std::vector<Entry> entries_;
    bool sealed_ = false;
};

// While a template is being copied, every Handle copy-constructed inside the copies records itself here,
// so that references within the template can be pointed at the matching copies afterwards.
class CloneContext {
public:
    using RemapFn = void (*)(void* handle, const CloneMap& map);

    static CloneContext* Active();
    void Record(void* handle, RemapFn fn) { handles_.emplace_back(handle, fn); }
    // A handle that dies while copying is mostly a temporary recorded moments ago: look from the back.
    void Forget(void* handle) {
        for (std::size_t i = handles_.size(); i-- > 0;)
            if (handles_[i].first == handle) {
                handles_[i] = handles_.back();
                handles_.pop_back();
                return;
            }
    }

    // Makes this context active for its lifetime.
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Rewrites every recorded handle, then stops recording.
    void RemapAll(const CloneMap& map);

private:
    std::vector<std::pair<void*, RemapFn>> handles_;
    CloneContext* previous_;
};

}  // namespace kv::engine
