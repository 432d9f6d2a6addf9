#include "engine/physics/TriggerReporter.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/ShapeQueries.h"

namespace kv::engine::physics {

TriggerReporter::Key TriggerReporter::KeyOf(const Collider& a, const Collider& b) {
    const auto x = a.creationOrder(), y = b.creationOrder();
    return x < y ? Key{x, y} : Key{y, x};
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
    shapes.reserve(n);
    bounds.reserve(n);
    for (const auto& c : colliders) {
        shapes.push_back(c->worldShape());
        bounds.push_back(shape::Bounds(shapes.back()));
    }

    // Broad phase: sweep along x over the bounds, then the exact test on what survives.
    std::vector<std::size_t> sweep(n);
    std::iota(sweep.begin(), sweep.end(), std::size_t{0});
    std::stable_sort(sweep.begin(), sweep.end(),
                     [&](std::size_t a, std::size_t b) { return bounds[a].min.x < bounds[b].min.x; });
    std::vector<std::vector<std::size_t>> overlapsOf(n);
    std::map<Key, Pair> now;
    std::vector<std::size_t> open;
    for (const std::size_t i : sweep) {
        std::erase_if(open, [&](std::size_t j) { return bounds[j].max.x < bounds[i].min.x; });
        for (const std::size_t j : open) {
            Collider& a = *colliders[i];
            Collider& b = *colliders[j];
            if (!a.isTrigger() && !b.isTrigger()) continue;
            if (&a.gameObject() == &b.gameObject()) continue;
            if (bounds[i].max.y < bounds[j].min.y || bounds[j].max.y < bounds[i].min.y) continue;
            if (bounds[i].max.z < bounds[j].min.z || bounds[j].max.z < bounds[i].min.z) continue;
            if (!shape::Overlaps(shapes[i], shapes[j])) continue;
            if (a.isTrigger()) overlapsOf[i].push_back(j);
            if (b.isTrigger()) overlapsOf[j].push_back(i);
            if (a.creationOrder() < b.creationOrder())
                now.emplace(KeyOf(a, b), Pair{Handle<Collider>(a), Handle<Collider>(b)});
            else
                now.emplace(KeyOf(a, b), Pair{Handle<Collider>(b), Handle<Collider>(a)});
        }
        open.push_back(i);
    }

    const auto previous = std::exchange(pairs_, std::move(now));

    // Exits first, in pair order (older collider first). A pair whose collider is destroyed, or will be
    // at the end of this frame, ends without a report: that collider is gone for the world.
    for (const auto& [key, pair] : previous) {
        if (pairs_.count(key)) continue;
        Collider* a = pair.first.get();
        Collider* b = pair.second.get();
        if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
        if (!a->isTrigger() && b->isTrigger()) std::swap(a, b);  // the trigger's side hears it first
        Deliver(a->gameObject(), Kind::Exit, *b);
        Deliver(b->gameObject(), Kind::Exit, *a);
    }

    // Then each trigger in creation order, its colliders from the farthest to the nearest centre.
    for (std::size_t i = 0; i < n; ++i) {
        auto& list = overlapsOf[i];
        if (list.empty()) continue;
        const glm::vec3 centre = shape::Center(shapes[i]);
        std::vector<std::pair<float, std::size_t>> ranked;
        ranked.reserve(list.size());
        for (const std::size_t j : list) {
            const glm::vec3 d = shape::Center(shapes[j]) - centre;
            ranked.emplace_back(glm::dot(d, d), j);
        }
        std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first > b.first;
            return colliders[a.second]->creationOrder() < colliders[b.second]->creationOrder();
        });

        Collider& trigger = *colliders[i];
        for (const auto& entry : ranked) {
            const std::size_t j = entry.second;
            Collider& other = *colliders[j];
            // A handler may switch either side off; it then hears nothing more this step.
            const auto live = [&] { return trigger.IsLive() && other.IsLive(); };
            const bool otherSide = !other.isTrigger();  // a trigger other hears it in its own turn
            if (!previous.count(KeyOf(trigger, other))) {
                if (live()) Deliver(trigger.gameObject(), Kind::Enter, other);
                if (otherSide && live()) Deliver(other.gameObject(), Kind::Enter, trigger);
            }
            if (live()) Deliver(trigger.gameObject(), Kind::Stay, other);
            if (otherSide && live()) Deliver(other.gameObject(), Kind::Stay, trigger);
        }
    }
}

}  // namespace kv::engine::physics
