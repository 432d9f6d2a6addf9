#pragma once
#include <compare>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace kv::engine {
class GameObject;
}

namespace kv::engine::physics {

// The trigger half of a physics step: which colliders overlap each trigger now, compared with the
// last step, reported as enter, stay and exit. The order is PhysicsWorld's documented one.
class TriggerReporter {
public:
    // `colliders` are the active colliders in creation order; the caller keeps them alive for the step.
    void Step(const std::vector<std::shared_ptr<Collider>>& colliders);
    void Clear() {
        pairs_.clear();
        listenersKnown_ = false;
    }
    // Overlapping pairs found by the last step.
    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct Key {
        std::uint64_t first, second;  // creation orders, smaller first
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        Handle<Collider> first, second;  // older first
    };
    enum class Kind { Enter, Stay, Exit };

    static Key KeyOf(const Collider& a, const Collider& b);
    static bool Contains(const std::vector<Pair>& pairs, const Key& key);
    bool HasHandler(const GameObject& object);
    static void Deliver(GameObject& to, Kind kind, Collider& other);

    // Fills listeners_ with whether each collider's object has a trigger handler, unless it already holds
    // that for these colliders at this structure version; true when it did.
    bool KnownListeners(const std::vector<std::uint64_t>& orders, const std::vector<const GameObject*>& owner,
                        std::uint64_t version);

    std::vector<Pair> pairs_;  // sorted by key
    std::unordered_map<const std::type_info*, bool> handlerTypes_;
    // What the last look found: per collider (by creation order) whether its object listens, and the
    // scene's structure version it holds for.
    std::vector<std::uint64_t> listenerOrders_;
    std::vector<signed char> listeners_;
    std::uint64_t listenersVersion_ = 0;
    bool listenersKnown_ = false;
};

}  // namespace kv::engine::physics
