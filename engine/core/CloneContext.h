#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kv::engine {

class Object;

// Old object -> its copy, for one Instantiate call: a list of plain pointers (the copies are owned by the
// tree being made) and, after Seal(), a small open hash table over it. One copy adds a few dozen entries.
class CloneMap {
public:
    // The storage is handed from one Instantiate to the next, so a board of copies allocates none.
    CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    void Reserve(std::size_t n) { entries_.reserve(n); }
    void Add(const Object* original, Object* copy) {
        entries_.push_back({original, copy});
        sealed_ = false;
    }
    // Builds the table for look-ups; call once every copy has been added.
    void Seal();
    // The copy of original, or nullptr.
    Object* Find(const Object* original) const;

private:
    struct Entry {
        const Object* original;
        Object* copy;
    };
    std::size_t SlotOf(const Object* original) const {
        const auto bits = reinterpret_cast<std::uintptr_t>(original) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(bits >> shift_);
    }
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // 1 + an index into entries_; 0: empty
    unsigned shift_ = 64;
    bool sealed_ = false;
};

// While a template is being copied, every Handle copy-constructed inside the copies records itself here,
// so that references within the template can be pointed at the matching copies afterwards.
class CloneContext {
public:
    using RemapFn = void (*)(void* handle, const CloneMap& map);

    static CloneContext* Active() { return active_; }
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
    // Read by every handle's copy and destruction, so it is reached without a call.
    static constinit inline thread_local CloneContext* active_ = nullptr;
};

}  // namespace kv::engine
