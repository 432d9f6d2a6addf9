#include "engine/physics/TriggerReporter.h"

#include <algorithm>
#include <numeric>
#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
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

bool TriggerReporter::KnownListeners(const std::vector<std::uint64_t>& orders,
                                     const std::vector<const GameObject*>& owner, std::uint64_t version) {
    const std::size_t n = orders.size();
    if (listenersKnown_ && listenersVersion_ == version && listenerOrders_ == orders) return true;
    listenerOrders_ = orders;
    listeners_.resize(n);
    for (std::size_t i = 0; i < n; ++i) listeners_[i] = HasHandler(*owner[i]) ? 1 : 0;
    listenersKnown_ = true;
    listenersVersion_ = version;
    return false;
}

void TriggerReporter::Step(const std::vector<std::shared_ptr<Collider>>& colliders) {
    const std::size_t n = colliders.size();
    std::vector<WorldShape> shapes;
    std::vector<Aabb> bounds;
    std::vector<char> isTrigger;
    std::vector<const GameObject*> owner;
    std::vector<std::uint64_t> order;  // creation orders, read once here rather than from each collider
    order.reserve(n);
    shapes.reserve(n);
    bounds.reserve(n);
    isTrigger.reserve(n);
    owner.reserve(n);
    for (const auto& c : colliders) {
        shapes.push_back(c->worldShape());
        bounds.push_back(shape::Bounds(shapes.back()));
        isTrigger.push_back(c->isTrigger() ? 1 : 0);
        owner.push_back(&c->gameObject());
        order.push_back(c->creationOrder());
    }

    // Broad phase: sweep and prune over the bounds, then the exact test on what survives.
    // Each overlap becomes one report per trigger side; colliders are indexed in creation order.
    struct Report {
        std::size_t trigger, other;
        float distance2;
    };
    struct Found {
        std::size_t older, newer;
    };
    std::vector<Report> reports;
    std::vector<Found> found;
    reports.reserve(pairs_.size() * 2);  // about as many as the last step had
    found.reserve(pairs_.size());
    const int axis = SweepAxis(bounds);
    std::vector<std::size_t> sweep(n);
    std::iota(sweep.begin(), sweep.end(), std::size_t{0});
    std::stable_sort(sweep.begin(), sweep.end(),
                     [&](std::size_t a, std::size_t b) { return bounds[a].min[axis] < bounds[b].min[axis]; });
    std::vector<std::size_t> open;
    for (const std::size_t i : sweep) {
        // One pass drops what the sweep has left behind and tests the rest, in the order they opened.
        const float from = bounds[i].min[axis];
        std::size_t kept = 0;
        for (std::size_t k = 0; k < open.size(); ++k) {
            const std::size_t j = open[k];
            if (bounds[j].max[axis] < from) continue;
            open[kept++] = j;
            if (!isTrigger[i] && !isTrigger[j]) continue;
            if (owner[i] == owner[j] || Apart(bounds[i], bounds[j])) continue;
            if (!shape::Overlaps(shapes[i], shapes[j])) continue;
            const glm::vec3 d = shape::Center(shapes[i]) - shape::Center(shapes[j]);
            const float d2 = glm::dot(d, d);
            if (isTrigger[i]) reports.push_back({i, j, d2});
            if (isTrigger[j]) reports.push_back({j, i, d2});
            found.push_back({std::min(i, j), std::max(i, j)});
        }
        open.resize(kept);
        open.push_back(i);
    }

    // The pairs in key order: indices follow creation order, so bucket by the older side, then order each
    // (small) bucket by the newer.
    std::vector<std::size_t> bucket(n + 1, 0);
    for (const Found& f : found) ++bucket[f.older + 1];
    for (std::size_t i = 0; i < n; ++i) bucket[i + 1] += bucket[i];
    std::vector<Found> ordered(found.size());
    {
        std::vector<std::size_t> at(bucket.begin(), bucket.end() - 1);
        for (const Found& f : found) ordered[at[f.older]++] = f;
    }
    for (std::size_t i = 0; i < n; ++i)
        std::sort(ordered.begin() + static_cast<std::ptrdiff_t>(bucket[i]),
                  ordered.begin() + static_cast<std::ptrdiff_t>(bucket[i + 1]),
                  [](const Found& x, const Found& y) { return x.newer < y.newer; });

    // A pair that goes on keeps its handles; walking both sorted lists also marks the pairs that ended.
    std::vector<Pair> now;
    now.reserve(ordered.size());
    std::vector<char> goesOn(pairs_.size(), 0);
    std::size_t p = 0;
    for (const Found& f : ordered) {
        const Key key{order[f.older], order[f.newer]};
        while (p < pairs_.size() && pairs_[p].key < key) ++p;
        if (p < pairs_.size() && pairs_[p].key == key) {
            goesOn[p] = 1;
            now.push_back(Pair{key, std::move(pairs_[p].first), std::move(pairs_[p].second)});
            ++p;
        } else {
            now.push_back(Pair{key, Handle<Collider>(colliders[f.older]), Handle<Collider>(colliders[f.newer])});
        }
    }
    const auto previous = std::exchange(pairs_, std::move(now));

    // Exits first, in pair order. A pair whose collider is destroyed, or will be at the end of this
    // frame, ends without a report: that collider is gone for the world.
    for (std::size_t k = 0; k < previous.size(); ++k) {
        if (goesOn[k]) continue;
        const auto& pair = previous[k];
        Collider* a = pair.first.get();
        Collider* b = pair.second.get();
        if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
        if (!a->isTrigger() && b->isTrigger()) std::swap(a, b);  // the trigger's side hears it first
        Deliver(a->gameObject(), Kind::Exit, *b);
        Deliver(b->gameObject(), Kind::Exit, *a);
    }
    if (reports.empty()) return;

    // Then each trigger in creation order, its colliders from the farthest to the nearest centre
    // (ties: creation order).
    const auto byTurn = [](const Report& x, const Report& y) {
        if (x.trigger != y.trigger) return x.trigger < y.trigger;
        if (x.distance2 != y.distance2) return x.distance2 > y.distance2;
        return x.other < y.other;
    };
    // Whether an object listens is looked up once per step, when it is first needed. Most objects (slots,
    // pieces) have none, and while the scene's structure stays as it was, what the last look found holds:
    // only the reports with a listening side are walked. Should a handler change the structure, the walk
    // goes on over every report, as the looks from then on may find other answers.
    const Scene& scene = colliders.front()->scene();
    const std::uint64_t version = scene.structureVersion();
    KnownListeners(order, owner, version);
    const std::vector<signed char> known = listeners_;  // a handler may step the world again
    std::vector<signed char> listens(n, -1);
    const auto listening = [&](std::size_t i) {
        if (listens[i] < 0)
            listens[i] = (scene.structureVersion() == version ? known[i] == 1 : HasHandler(*owner[i])) ? 1 : 0;
        return listens[i] == 1;
    };
    const auto mayListen = [&](const Report& r) {
        return known[r.trigger] == 1 || (!isTrigger[r.other] && known[r.other] == 1);
    };
    std::vector<Report> walk;
    for (const Report& r : reports)
        if (mayListen(r)) walk.push_back(r);
    std::sort(walk.begin(), walk.end(), byTurn);
    bool everyReport = false;

    for (std::size_t w = 0; w < walk.size(); ++w) {
        const Report& r = walk[w];
        Collider& trigger = *colliders[r.trigger];
        Collider& other = *colliders[r.other];
        const bool toTrigger = listening(r.trigger);
        const bool toOther = !isTrigger[r.other] && listening(r.other);  // a trigger other hears it in its own turn
        if (toTrigger || toOther) {
            // A handler may switch either side off; it then hears nothing more this step.
            const auto live = [&] { return trigger.IsLive() && other.IsLive(); };
            if (!Contains(previous, KeyOf(trigger, other))) {
                if (toTrigger && live()) Deliver(trigger.gameObject(), Kind::Enter, other);
                if (toOther && live()) Deliver(other.gameObject(), Kind::Enter, trigger);
            }
            if (toTrigger && live()) Deliver(trigger.gameObject(), Kind::Stay, other);
            if (toOther && live()) Deliver(other.gameObject(), Kind::Stay, trigger);
        }
        if (everyReport || scene.structureVersion() == version) continue;
        // The structure changed in this report's handlers. The reports skipped before it were looked at
        // while nothing had changed, so their sides keep what the last look found; the rest are walked.
        everyReport = true;
        const Report reached = r;
        std::sort(reports.begin(), reports.end(), byTurn);
        std::size_t next = 0;
        for (; next < reports.size() && !byTurn(reached, reports[next]); ++next) {
            const Report& q = reports[next];
            if (listens[q.trigger] < 0) listens[q.trigger] = known[q.trigger];
            if (!isTrigger[q.other] && listens[q.other] < 0) listens[q.other] = known[q.other];
        }
        walk.assign(reports.begin() + static_cast<std::ptrdiff_t>(next), reports.end());
        w = static_cast<std::size_t>(-1);
    }
}

}  // namespace kv::engine::physics
