#pragma once
#include <memory>
#include <unordered_map>

namespace kv::engine {

class Object;

// Old object -> its copy, for one Instantiate call.
class CloneMap {
public:
    void Add(const Object* original, std::shared_ptr<Object> copy) { map_[original] = std::move(copy); }
    std::shared_ptr<Object> Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, std::shared_ptr<Object>> map_;
};

// While a template is being copied, every Handle copy-constructed inside the copies records itself here,
// so that references within the template can be pointed at the matching copies afterwards.
class CloneContext {
public:
    using RemapFn = void (*)(void* handle, const CloneMap& map);

    static CloneContext* Active();
    void Record(void* handle, RemapFn fn) { handles_[handle] = fn; }
    void Forget(void* handle) { handles_.erase(handle); }

    // Makes this context active for its lifetime.
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    // Rewrites every recorded handle, then stops recording.
    void RemapAll(const CloneMap& map);

private:
    std::unordered_map<void*, RemapFn> handles_;
    CloneContext* previous_;
};

}  // namespace kv::engine
