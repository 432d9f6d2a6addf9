#include "engine/physics/TriggerReporter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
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

namespace {

bool SameShape(const WorldShape& a, const WorldShape& b) {
    if (a.index() != b.index()) return false;
    // Bit for bit: the same bits give the same answers to every test below.
    if (const auto* s = std::get_if<WorldSphere>(&a)) return std::memcmp(s, &std::get<WorldSphere>(b), sizeof *s) == 0;
    return std::memcmp(&std::get<WorldBox>(a), &std::get<WorldBox>(b), sizeof(WorldBox)) == 0;
}

// Where bounds start along the axis, for ordering; a start that is not finite goes after every other.
float StartAlong(const Aabb& b, int axis) {
    const float m = b.min[axis];
    return std::isfinite(m) ? m : std::numeric_limits<float>::infinity();
}

bool Finite(const Aabb& b) {
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(b.min[k]) || !std::isfinite(b.max[k])) return false;
    return true;
}

}  // namespace

void TriggerReporter::Look(const std::vector<Collider*>& colliders, bool sameColliders, std::vector<char>& changed) {
    const std::size_t n = colliders.size();
    if (!sameColliders) {
        owners_.resize(n);
        for (std::size_t i = 0; i < n; ++i) owners_[i] = &colliders[i]->gameObject();
        shapes_.resize(n);
        bounds_.resize(n);
        isTrigger_.resize(n);
    }
    changed.assign(n, sameColliders ? 0 : 1);
    for (std::size_t i = 0; i < n; ++i) {
        // The colliders and their objects lie all over the heap: ask for the ones a few steps ahead early.
        constexpr std::size_t kAhead = 8;
        if (i + kAhead < n) {
            __builtin_prefetch(colliders[i + kAhead]);
            __builtin_prefetch(owners_[i + kAhead]);
        }
        const Collider& c = *colliders[i];
        const WorldShape shape = c.worldShape();
        const char trigger = c.isTrigger() ? 1 : 0;
        if (sameColliders && trigger == isTrigger_[i] && SameShape(shape, shapes_[i])) continue;
        changed[i] = 1;
        shapes_[i] = shape;
        bounds_[i] = shape::Bounds(shape);
        isTrigger_[i] = trigger;
    }
}

std::vector<TriggerReporter::Found> TriggerReporter::FindOverlaps(const std::vector<char>& changed) const {
    const std::size_t n = bounds_.size();
    const int axis = axis_;
    // Where a collider comes in the sweep the full test once made: shapes are tested later against earlier,
    // as the box test is not exactly symmetric in floating point.
    const auto later = [&](std::size_t i, std::size_t j) {
        const float a = StartAlong(bounds_[i], axis), b = StartAlong(bounds_[j], axis);
        return a != b ? a > b : i > j;
    };

    // Most colliders are about as long as the median along the axis; the few much longer ones (walls, zones,
    // anything not finite) are tested against every changed one, the rest only within a window of starts.
    std::vector<float> lengths;
    lengths.reserve(n);
    for (const Aabb& b : bounds_)
        if (Finite(b)) lengths.push_back(b.max[axis] - b.min[axis]);
    float limit = 0.0f;
    if (!lengths.empty()) {
        const auto mid = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
        std::nth_element(lengths.begin(), mid, lengths.end());
        limit = *mid * 4.0f;
    }
    std::vector<std::size_t> common, wide;
    std::vector<float> starts;  // of common, in sweep order
    common.reserve(n);
    starts.reserve(n);
    float longest = 0.0f;
    for (const std::size_t i : sweep_) {
        const Aabb& b = bounds_[i];
        const float length = b.max[axis] - b.min[axis];
        if (Finite(b) && length <= limit) {
            common.push_back(i);
            starts.push_back(b.min[axis]);
            longest = std::max(longest, length);
        } else {
            wide.push_back(i);
        }
    }

    std::vector<Found> fresh;
    const auto test = [&](std::size_t i, std::size_t j) {
        if (j == i || (changed[j] && j < i)) return;  // a pair of two changed ones is tested from the older
        if (!isTrigger_[i] && !isTrigger_[j]) return;
        if (owners_[i] == owners_[j] || Apart(bounds_[i], bounds_[j])) return;
        const bool iLater = later(i, j);
        const WorldShape& a = shapes_[iLater ? i : j];
        const WorldShape& b = shapes_[iLater ? j : i];
        if (!shape::Overlaps(a, b)) return;
        const glm::vec3 d = shape::Center(a) - shape::Center(b);
        fresh.push_back({std::min(i, j), std::max(i, j), glm::dot(d, d)});
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!changed[i]) continue;
        const Aabb& b = bounds_[i];
        if (!Finite(b)) {
            for (std::size_t j = 0; j < n; ++j) test(i, j);
            continue;
        }
        // A common collider that reaches this one starts at most `longest` before it (with room for rounding).
        const float from = b.min[axis] - longest - (std::fabs(b.min[axis]) + longest) * 1e-5f;
        const auto first = std::lower_bound(starts.begin(), starts.end(), from);
        const auto last = std::upper_bound(first, starts.end(), b.max[axis]);
        for (auto it = first; it != last; ++it) {
            // Most of the window lies beside this one on the other axes: the bounds alone rule those out.
            const std::size_t j = common[static_cast<std::size_t>(it - starts.begin())];
            if (!Apart(b, bounds_[j])) test(i, j);
        }
        for (const std::size_t j : wide) test(i, j);
    }

    const auto byKey = [](const Found& x, const Found& y) {
        return x.older != y.older ? x.older < y.older : x.newer < y.newer;
    };
    std::sort(fresh.begin(), fresh.end(), byKey);
    std::vector<Found> all;
    all.reserve(found_.size() + fresh.size());
    for (const Found& f : found_)
        if (!changed[f.older] && !changed[f.newer]) all.push_back(f);
    const auto kept = static_cast<std::ptrdiff_t>(all.size());
    all.insert(all.end(), fresh.begin(), fresh.end());
    std::inplace_merge(all.begin(), all.begin() + kept, all.end(), byKey);
    return all;
}

void TriggerReporter::Step(const std::vector<Collider*>& colliders, const std::vector<std::uint64_t>& orders) {
    const std::size_t n = colliders.size();
    const bool sameColliders = seen_ && orders == orders_;
    if (!sameColliders) {
        orders_ = orders;
        found_.clear();
    }
    std::vector<char> changed;
    Look(colliders, sameColliders, changed);
    const bool anyChanged = std::find(changed.begin(), changed.end(), 1) != changed.end();
    bool sameOverlaps = sameColliders;
    seen_ = true;
    if (anyChanged) {
        const int axis = SweepAxis(bounds_);
        const auto byStart = [&](std::size_t a, std::size_t b) {
            const float x = StartAlong(bounds_[a], axis), y = StartAlong(bounds_[b], axis);
            return x != y ? x < y : a < b;
        };
        if (!sameColliders || axis != axis_) {
            // Which of a pair is tested against which follows the axis: everything is tested again.
            std::fill(changed.begin(), changed.end(), 1);
            found_.clear();
            sweep_.resize(n);
            std::iota(sweep_.begin(), sweep_.end(), std::size_t{0});
            std::sort(sweep_.begin(), sweep_.end(), byStart);
        } else {
            // Only the changed ones moved along the axis, and not far: an insertion sort restores the order.
            for (std::size_t k = 1; k < sweep_.size(); ++k) {
                const std::size_t v = sweep_[k];
                std::size_t m = k;
                for (; m > 0 && byStart(v, sweep_[m - 1]); --m) sweep_[m] = sweep_[m - 1];
                sweep_[m] = v;
            }
        }
        axis_ = axis;
        std::vector<Found> found = FindOverlaps(changed);
        sameOverlaps = sameOverlaps && found.size() == found_.size() &&
                       std::equal(found.begin(), found.end(), found_.begin(), [](const Found& x, const Found& y) {
                           return x.older == y.older && x.newer == y.newer;
                       });
        found_ = std::move(found);
    }

    // What the reports below read. A handler may step the world again, so before the first one runs they
    // are copied out.
    const std::vector<Found>* found = &found_;
    const std::vector<char>* isTrigger = &isTrigger_;
    const std::vector<const GameObject*>* owner = &owners_;
    const std::vector<Collider*>* list = &colliders;
    const std::vector<std::uint64_t>* order = &orders_;
    std::vector<std::uint64_t> orderCopy;
    std::vector<Found> foundCopy;
    std::vector<char> isTriggerCopy;
    std::vector<const GameObject*> ownerCopy;
    std::vector<Collider*> listCopy;
    const auto holdOn = [&] {
        if (found == &foundCopy) return;
        foundCopy = found_;
        isTriggerCopy = isTrigger_;
        ownerCopy = owners_;
        listCopy = colliders;
        orderCopy = orders_;
        found = &foundCopy;
        isTrigger = &isTriggerCopy;
        owner = &ownerCopy;
        list = &listCopy;
        order = &orderCopy;
    };

    // A pair that goes on keeps its handles; walking both sorted lists also marks the pairs that ended.
    // When the overlaps are the ones of the last step, every pair goes on as it was.
    std::vector<Pair> previous;
    std::vector<char> goesOn;
    if (!sameOverlaps) {
        std::vector<Pair> now;
        now.reserve(found_.size());
        goesOn.assign(pairs_.size(), 0);
        std::size_t p = 0;
        for (const Found& f : found_) {
            const Key key{orders_[f.older], orders_[f.newer]};
            while (p < pairs_.size() && pairs_[p].key < key) ++p;
            if (p < pairs_.size() && pairs_[p].key == key) {
                goesOn[p] = 1;
                now.push_back(Pair{key, std::move(pairs_[p].first), std::move(pairs_[p].second)});
                ++p;
            } else {
                now.push_back(Pair{key, Handle<Collider>(colliders[f.older]), Handle<Collider>(colliders[f.newer])});
            }
        }
        previous = std::exchange(pairs_, std::move(now));
    }

    // Exits first, in pair order. A pair whose collider is destroyed, or will be at the end of this
    // frame, ends without a report: that collider is gone for the world.
    for (std::size_t k = 0; k < previous.size(); ++k) {
        if (goesOn[k]) continue;
        const auto& pair = previous[k];
        Collider* a = pair.first.get();
        Collider* b = pair.second.get();
        if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
        if (!a->isTrigger() && b->isTrigger()) std::swap(a, b);  // the trigger's side hears it first
        // Most objects have no handler at all: they are not walked. Each side is asked right before it
        // hears, as the other's handler may have added one.
        if (HasHandler(a->gameObject())) {
            holdOn();
            Deliver(a->gameObject(), Kind::Exit, *b);
        }
        if (HasHandler(b->gameObject())) {
            holdOn();
            Deliver(b->gameObject(), Kind::Exit, *a);
        }
    }
    if (found->empty()) return;

    // Then each trigger in creation order, its colliders from the farthest to the nearest centre
    // (ties: creation order).
    struct Report {
        std::size_t trigger, other;
        float distance2;
    };
    const auto byTurn = [](const Report& x, const Report& y) {
        if (x.trigger != y.trigger) return x.trigger < y.trigger;
        if (x.distance2 != y.distance2) return x.distance2 > y.distance2;
        return x.other < y.other;
    };
    // Each overlap is one report per trigger side.
    const auto reportsOf = [&](const auto& keep) {
        std::vector<Report> out;
        for (const Found& f : *found) {
            if ((*isTrigger)[f.older] && keep(f.older, f.newer)) out.push_back({f.older, f.newer, f.distance2});
            if ((*isTrigger)[f.newer] && keep(f.newer, f.older)) out.push_back({f.newer, f.older, f.distance2});
        }
        return out;
    };
    // Whether an object listens is looked up once per step, when it is first needed. Most objects (slots,
    // pieces) have none, and while the scene's structure stays as it was, what the last look found holds:
    // only the reports with a listening side are walked. Should a handler change the structure, the walk
    // goes on over every report, as the looks from then on may find other answers.
    const Scene& scene = (*list).front()->scene();
    const std::uint64_t version = scene.structureVersion();
    KnownListeners(*order, *owner, version);
    std::vector<Report> walk = reportsOf([&](std::size_t trigger, std::size_t other) {
        return listeners_[trigger] == 1 || (!(*isTrigger)[other] && listeners_[other] == 1);
    });
    if (walk.empty()) return;
    holdOn();
    const std::vector<signed char> known = listeners_;
    std::vector<signed char> listens(n, -1);
    const auto listening = [&](std::size_t i) {
        if (listens[i] < 0)
            listens[i] = (scene.structureVersion() == version ? known[i] == 1 : HasHandler(*(*owner)[i])) ? 1 : 0;
        return listens[i] == 1;
    };
    std::sort(walk.begin(), walk.end(), byTurn);
    bool everyReport = false;

    for (std::size_t w = 0; w < walk.size(); ++w) {
        const Report& r = walk[w];
        Collider& trigger = *(*list)[r.trigger];
        Collider& other = *(*list)[r.other];
        const bool toTrigger = listening(r.trigger);
        const bool toOther = !(*isTrigger)[r.other] && listening(r.other);  // a trigger other hears it in its own turn
        if (toTrigger || toOther) {
            // A handler may switch either side off; it then hears nothing more this step.
            const auto live = [&] { return trigger.IsLive() && other.IsLive(); };
            if (!sameOverlaps && !Contains(previous, KeyOf(trigger, other))) {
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
        std::vector<Report> reports = reportsOf([](std::size_t, std::size_t) { return true; });
        std::sort(reports.begin(), reports.end(), byTurn);
        std::size_t next = 0;
        for (; next < reports.size() && !byTurn(reached, reports[next]); ++next) {
            const Report& q = reports[next];
            if (listens[q.trigger] < 0) listens[q.trigger] = known[q.trigger];
            if (!(*isTrigger)[q.other] && listens[q.other] < 0) listens[q.other] = known[q.other];
        }
        walk.assign(reports.begin() + static_cast<std::ptrdiff_t>(next), reports.end());
        w = static_cast<std::size_t>(-1);
    }
}

}  // namespace kv::engine::physics
