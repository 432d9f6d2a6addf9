#include "engine/physics/TriggerReporter.h"

#include <algorithm>
#include <numeric>
#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/ShapeQueries.h"

namespace kv::engine::physics {
namespace {

bool Apart(const Aabb& a, const Aabb& b) {
    for (int k = 0; k < 3; ++k)
        if (a.max[k] < b.min[k] || b.max[k] < a.min[k]) return true;
    return false;
}

// The axis along which the centres spread the most: sweeping along it leaves the fewest candidates.
// Spread is measured as variance, not extent: one collider far off (the ball, a zone at another height)
// must not pick an axis along which the whole board sits at the same place.
int SweepAxis(const std::vector<Aabb>& bounds) {
    if (bounds.empty()) return 0;
    glm::dvec3 sum(0.0), sum2(0.0);
    for (const auto& b : bounds) {
        const glm::dvec3 c = (glm::dvec3(b.min) + glm::dvec3(b.max)) * 0.5;
        sum += c;
        sum2 += c * c;
    }
    const double n = static_cast<double>(bounds.size());
    const glm::dvec3 spread = sum2 / n - (sum / n) * (sum / n);
    return spread.x >= spread.y ? (spread.x >= spread.z ? 0 : 2) : (spread.y >= spread.z ? 1 : 2);
}

}  // namespace

TriggerReporter::Key TriggerReporter::KeyOf(const Collider& a, const Collider& b) {
    const auto x = a.creationOrder(), y = b.creationOrder();
    return x < y ? Key{x, y} : Key{y, x};
}

bool TriggerReporter::Contains(const std::vector<Pair>& pairs, const Key& key) {
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                     [](const Pair& p, const Key& k) { return p.key < k; });
    return it != pairs.end() && it->key == key;
}

bool TriggerReporter::HasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        // Whether a type implements the interface never changes: remember it per dynamic type.
        const Component& component = *c;
        const std::type_info* type = &typeid(component);
        auto it = handlerTypes_.find(type);
        if (it == handlerTypes_.end())
            it = handlerTypes_.emplace(type, dynamic_cast<const ITriggerHandler*>(c.get()) != nullptr).first;
        if (it->second) return true;
    }
    return false;
}

void TriggerReporter::Deliver(GameObject& to, Kind kind, Collider& other) {
    // A copy of the list: a handler may add or destroy components while we walk it.
    const auto components = to.components();
    for (const auto& c : components) {
        if (!c->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<ITriggerHandler*>(c.get());
        if (!handler) continue;
        Guarded("trigger handler of " + to.name(), [&] {
            switch (kind) {
                case Kind::Enter: handler->OnTriggerEnter(other); break;
                case Kind::Stay: handler->OnTriggerStay(other); break;
                case Kind::Exit: handler->OnTriggerExit(other); break;
            }
        });
    }
}

void TriggerReporter::Step(const std::vector<std::shared_ptr<Collider>>& colliders) {
    const std::size_t n = colliders.size();
    std::vector<WorldShape> shapes;
    std::vector<Aabb> bounds;
    std::vector<char> isTrigger;
    std::vector<const GameObject*> owner;
    shapes.reserve(n);
    bounds.reserve(n);
    isTrigger.reserve(n);
    owner.reserve(n);
    for (const auto& c : colliders) {
        shapes.push_back(c->worldShape());
        bounds.push_back(shape::Bounds(shapes.back()));
        isTrigger.push_back(c->isTrigger() ? 1 : 0);
        owner.push_back(&c->gameObject());
    }

    // Broad phase: sweep and prune over the bounds, then the exact test on what survives.
    // Each overlap becomes one report per trigger side; colliders are indexed in creation order.
    struct Report {
        std::size_t trigger, other;
        float distance2;
    };
    std::vector<Report> reports;
    std::vector<Pair> now;
    const int axis = SweepAxis(bounds);
    std::vector<std::size_t> sweep(n);
    std::iota(sweep.begin(), sweep.end(), std::size_t{0});
    std::stable_sort(sweep.begin(), sweep.end(),
                     [&](std::size_t a, std::size_t b) { return bounds[a].min[axis] < bounds[b].min[axis]; });
    std::vector<std::size_t> open;
    for (const std::size_t i : sweep) {
        std::erase_if(open, [&](std::size_t j) { return bounds[j].max[axis] < bounds[i].min[axis]; });
        for (const std::size_t j : open) {
            if (!isTrigger[i] && !isTrigger[j]) continue;
            if (owner[i] == owner[j] || Apart(bounds[i], bounds[j])) continue;
            if (!shape::Overlaps(shapes[i], shapes[j])) continue;
            const glm::vec3 d = shape::Center(shapes[i]) - shape::Center(shapes[j]);
            const float d2 = glm::dot(d, d);
            if (isTrigger[i]) reports.push_back({i, j, d2});
            if (isTrigger[j]) reports.push_back({j, i, d2});
            const std::size_t older = std::min(i, j), newer = std::max(i, j);
            now.push_back(Pair{Key{colliders[older]->creationOrder(), colliders[newer]->creationOrder()},
                               Handle<Collider>(colliders[older]), Handle<Collider>(colliders[newer])});
        }
        open.push_back(i);
    }
    std::sort(now.begin(), now.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    const auto previous = std::exchange(pairs_, std::move(now));

    // Exits first, in pair order. A pair whose collider is destroyed, or will be at the end of this
    // frame, ends without a report: that collider is gone for the world.
    for (const auto& pair : previous) {
        if (Contains(pairs_, pair.key)) continue;
        Collider* a = pair.first.get();
        Collider* b = pair.second.get();
        if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
        if (!a->isTrigger() && b->isTrigger()) std::swap(a, b);  // the trigger's side hears it first
        Deliver(a->gameObject(), Kind::Exit, *b);
        Deliver(b->gameObject(), Kind::Exit, *a);
    }

    // Then each trigger in creation order, its colliders from the farthest to the nearest centre
    // (ties: creation order).
    std::sort(reports.begin(), reports.end(), [](const Report& x, const Report& y) {
        if (x.trigger != y.trigger) return x.trigger < y.trigger;
        if (x.distance2 != y.distance2) return x.distance2 > y.distance2;
        return x.other < y.other;
    });
    // Most objects (slots, pieces) have no handler: look once per step, not once per report.
    std::vector<signed char> listens(n, -1);
    const auto listening = [&](std::size_t i) {
        if (listens[i] < 0) listens[i] = HasHandler(*owner[i]) ? 1 : 0;
        return listens[i] == 1;
    };
    for (const Report& r : reports) {
        Collider& trigger = *colliders[r.trigger];
        Collider& other = *colliders[r.other];
        const bool toTrigger = listening(r.trigger);
        const bool toOther = !isTrigger[r.other] && listening(r.other);  // a trigger other hears it in its own turn
        if (!toTrigger && !toOther) continue;
        // A handler may switch either side off; it then hears nothing more this step.
        const auto live = [&] { return trigger.IsLive() && other.IsLive(); };
        if (!Contains(previous, KeyOf(trigger, other))) {
            if (toTrigger && live()) Deliver(trigger.gameObject(), Kind::Enter, other);
            if (toOther && live()) Deliver(other.gameObject(), Kind::Enter, trigger);
        }
        if (toTrigger && live()) Deliver(trigger.gameObject(), Kind::Stay, other);
        if (toOther && live()) Deliver(other.gameObject(), Kind::Stay, trigger);
    }
}

}  // namespace kv::engine::physics
