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
    // `colliders` are the active colliders in creation order and `orders` their creation orders. Nothing
    // destroys an object before its frame ends, so they stay alive through the step.
    void Step(const std::vector<Collider*>& colliders, const std::vector<std::uint64_t>& orders);
    void Clear() {
        pairs_.clear();
        listenersKnown_ = false;
        seen_ = false;
        found_.clear();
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
    // An overlap by the colliders' places in the step's list, the older first.
    struct Found {
        std::size_t older, newer;
        float distance2;
    };

    static Key KeyOf(const Collider& a, const Collider& b);
    static bool Contains(const std::vector<Pair>& pairs, const Key& key);
    bool HasHandler(const GameObject& object);
    static void Deliver(GameObject& to, Kind kind, Collider& other);

    // Fills listeners_ with whether each collider's object has a trigger handler, unless it already holds
    // that for these colliders at this structure version; true when it did.
    bool KnownListeners(const std::vector<std::uint64_t>& orders, const std::vector<const GameObject*>& owner,
                        std::uint64_t version);

    // What the last step saw of each collider, so that a step tests again only the colliders whose shape
    // or side changed: a pair of two that stayed as they were overlaps as it did.
    void Look(const std::vector<Collider*>& colliders, bool sameColliders, std::vector<char>& changed);
    // The overlaps of the changed colliders with every other; the rest are kept from the last step.
    std::vector<Found> FindOverlaps(const std::vector<char>& changed) const;
    bool seen_ = false;
    int axis_ = -1;
    std::vector<std::uint64_t> orders_;
    std::vector<const GameObject*> owners_;
    std::vector<WorldShape> shapes_;
    std::vector<Aabb> bounds_;
    std::vector<char> isTrigger_;
    std::vector<std::size_t> sweep_;  // places by where their bounds start along axis_ (ties: place)
    std::vector<Found> found_;        // by older, then newer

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
