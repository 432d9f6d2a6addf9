/*
 * Carries trees of game objects through creation, cloning, waking, updating and destruction. Frame
 * advances the clock, runs the system phases in order, with component updates between Update and
 * Physics, and then flushes destroyed objects. Destroy only marks and queues; DestroyNow and
 * DestroyTree do the removal later. Components are numbered at registration and join updateList_,
 * sorted by that number, once they are enabled and have a hook to run. Callbacks can change this
 * state while a loop is running, so loops over it work on copies or find their place again.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/CloneContext.h"
#include "engine/core/Guard.h"

namespace kv::engine {
namespace {
// Guarded with the object's name in the report; the text is put together only when something throws,
// since these run for every component of every copy.
template <class F>
void GuardedOf(const char* what, const GameObject& object, F&& f) noexcept {
    // The bare throw inside the lambda rethrows the exception being handled here, so Guarded meets
    // the original one. It must therefore be called from within the catch block.
    try {
        f();
    } catch (...) {
        Guarded(what + object.name(), [] { throw; });
    }
}
}  // namespace

Scene::Scene() {
    // The holder is not in roots_, so Find and ObjectCount do not see templates. Being inactive,
    // it passes false to RefreshActive for whatever is created under it.
    templateRoot_ = MakePooled<GameObject>(*this, "__templates");
    templateRoot_->activeSelf_ = false;
}

Scene::~Scene() { Shutdown(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto obj = MakePooled<GameObject>(*this, std::move(name));
    obj->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(obj);
    NoteStructureChanged();
    obj->RefreshActive(parent ? parent->activeInHierarchy_ : true);
    return *obj;
}

GameObject& Scene::CreateTemplate(std::string name) { return CreateObject(std::move(name), templateRoot_.get()); }

// Copies a subtree without waking it or linking its top to a parent; Instantiate does both
// afterwards. Each original and its copy are paired in the map for the later remapping.
std::shared_ptr<GameObject> Scene::CloneTree(const GameObject& original, CloneMap& map) {
    auto copy = MakePooled<GameObject>(*this, original.name_);
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->madeOnDemand_ = original.madeOnDemand_;
    copy->transform_->SetLocalPosition(original.transform_->localPosition());
    copy->transform_->SetLocalRotation(original.transform_->localRotation());
    copy->transform_->SetLocalScale(original.transform_->localScale());
    map.Add(original.transform_.get(), copy->transform_.get());
    map.Add(&original, copy.get());
    copy->components_.reserve(original.components_.size());
    copy->children_.reserve(original.children_.size());
    for (const auto& c : original.components_) {
        // The new object already has its own transform, filled in above, so cloning the original's
        // would give it a second one.
        if (c == original.transform_ || c->IsDestroyPending()) continue;
        auto cc = c->Clone();
        cc->owner_ = copy.get();
        map.Add(c.get(), cc.get());
        // Registered as made: the walk's order is the order a walk of the finished copy would give.
        RegisterComponent(cc);
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& ch : original.children_) {
        // The on-demand flag is tested on children only: an original that carries it is still
        // copied when it is the top of the tree.
        if (ch->IsDestroyPending() || ch->madeOnDemand_) continue;
        auto cc = CloneTree(*ch, map);
        cc->parent_ = copy.get();
        cc->transform_->Moved();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent,
                               const std::function<void(GameObject&)>& beforeActivate) {
    CloneMap map;
    std::shared_ptr<GameObject> copy;
    {
        // Remapping waits until the whole tree is cloned, because the pair for a later sibling
        // does not exist before that. It comes before beforeActivate and RefreshActive, so the
        // hook and the first callbacks run on a remapped copy.
        CloneContext ctx;
        copy = CloneTree(original, map);
        map.Seal();
        ctx.RemapAll(map);
    }
    copy->parent_ = parent;
    copy->transform_->Moved();
    (parent ? parent->children_ : roots_).push_back(copy);
    NoteStructureChanged();
    if (beforeActivate) {
        try {
            beforeActivate(*copy);
        } catch (...) {
            // Nothing of the copy has run yet, so it can go at once instead of lingering half-made.
            DestroyNow(*copy);
            throw;
        }
    }
    copy->RefreshActive(parent ? parent->activeInHierarchy_ : true);
    return *copy;
}

void Scene::Destroy(Object& object) {
    if (object.IsDestroyPending()) return;
    if (TypeCast<Transform>(&object)) return;  // a transform goes only with its object
    object.destroyPending_ = true;
    NoteStructureChanged();
    // The queue holds weak pointers, so it does not keep an object alive; FlushDestroyed skips
    // entries that have expired.
    pendingDestroy_.push_back(object.weak_from_this());
}

void Scene::Destroy(Object& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // The object is not marked pending here, so it goes on running until game time reaches the due
    // tick.
    delayedDestroy_.push_back({object.weak_from_this(), time_.gameTicks() + SecondsToTicks(delaySeconds)});
}

// For "a/b/c" the head "a" picks the root and "b/c" is passed on to it. Only the first live root
// of that name is searched, even if a later one of the same name holds the rest of the path.
GameObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->IsDestroyPending() || r->name_ != head) continue;
        if (slash == std::string_view::npos) return r.get();
        return r->Find(path.substr(slash + 1));
    }
    return nullptr;
}

// Walks with an explicit stack instead of recursion. Objects waiting for destruction still count,
// since they stay in their lists until the flush.
std::size_t Scene::ObjectCount() const {
    std::size_t n = 0;
    std::vector<const GameObject*> open;
    for (const auto& r : roots_) open.push_back(r.get());
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        ++n;
        for (const auto& c : o->children()) open.push_back(c.get());
    }
    return n;
}

void Scene::AddSystem(std::shared_ptr<ISceneSystem> system) { systems_.push_back(std::move(system)); }

void Scene::RegisterComponent(const std::shared_ptr<Component>& component) {
    if (TypeCast<Transform>(component.get())) return;
    // Numbers start at 1, which leaves 0 to mean unregistered; JoinUpdateList turns such
    // components away.
    component->registration_ = ++registrations_;
    component->hooks_ = component->FrameHooks();
}

// A component that may run joins when it is enabled; the list stays in registration order, which is the
// order the frame starts and updates components in.
void Scene::JoinUpdateList(Component& c) {
    if (c.inUpdateList_ || c.hooks_ == 0 || c.registration_ == 0) return;
    // Once started, a component without an Update hook has nothing left to run.
    if (c.started_ && !(c.hooks_ & Component::kHookUpdate)) return;
    c.inUpdateList_ = true;
    UpdateEntry entry{std::static_pointer_cast<Component>(c.shared_from_this()), c.registration_, &c};
    if (updateList_.empty() || updateList_.back().registration < c.registration_) {
        updateList_.push_back(std::move(entry));
        return;
    }
    const auto at = std::upper_bound(updateList_.begin(), updateList_.end(), c.registration_,
                                     [](std::uint64_t r, const UpdateEntry& e) { return r < e.registration; });
    updateList_.insert(at, std::move(entry));
    // An insert shifts later entries, so running walks must be told. The append above moves
    // nothing and needs no count.
    ++updateListInserts_;
}

void Scene::SweepUpdateList() {
    std::erase_if(updateList_, [](const UpdateEntry& e) {
        auto c = e.component.lock();
        if (c && !c->IsDestroyed() && c->isActiveAndEnabled() &&
            (!c->started_ || (c->hooks_ & Component::kHookUpdate)))
            return false;
        // Clearing the flag lets the component join again when it is next enabled.
        if (c) c->inUpdateList_ = false;
        return true;
    });
}

// Calls f on every entry registered up to lastRegistration, in order, as the list is when each is reached:
// one that joins during the walk ahead of where it stands is still reached.
template <class F>
void Scene::ForEachToUpdate(std::uint64_t lastRegistration, F&& f) {
    std::size_t i = 0;
    std::uint64_t inserts = updateListInserts_;
    std::uint64_t reached = 0;
    for (;;) {
        // Finds the place again by registration number. With 2, 5, 9 listed and 5 just reached,
        // inserting 7 makes it next, while inserting 3 moves the index on to 9 and leaves 3 out of
        // this walk.
        if (inserts != updateListInserts_) {
            inserts = updateListInserts_;
            i = static_cast<std::size_t>(
                std::upper_bound(updateList_.begin(), updateList_.end(), reached,
                                 [](std::uint64_t r, const UpdateEntry& e) { return r < e.registration; }) -
                updateList_.begin());
        }
        if (i >= updateList_.size() || updateList_[i].registration > lastRegistration) return;
        // The components lie all over the heap (their counts beside them): ask for later ones early.
        if (i + 8 < updateList_.size()) __builtin_prefetch(updateList_[i + 8].address);
        reached = updateList_[i].registration;
        // The locked pointer keeps the component alive while f runs, even if f drops its last
        // other owner.
        auto c = updateList_[i].component.lock();
        ++i;
        if (c) f(*c);
    }
}

void Scene::AwakeAndEnable(Component& c) {
    if (c.IsDestroyPending() || !c.owner_ || !c.owner_->activeInHierarchy_) return;
    if (!c.awoken_) {
        // Set before the call, so a nested activation from inside Awake cannot run it twice. Awake
        // does not depend on enabled_.
        c.awoken_ = true;
        GuardedOf("Awake of ", *c.owner_, [&] { c.Awake(); });
    }
    // Checked afresh because Awake may have disabled or destroyed the component or deactivated its
    // object.
    if (c.enabled_ && !c.enableDelivered_ && !c.IsDestroyPending() && c.owner_->activeInHierarchy_) {
        c.enableDelivered_ = true;
        GuardedOf("OnEnable of ", *c.owner_, [&] { c.OnEnable(); });
    }
    // What JoinUpdateList turns away first is asked here, so most components skip both calls.
    if (!c.inUpdateList_ && c.hooks_ != 0 && c.registration_ != 0 && c.isActiveAndEnabled()) JoinUpdateList(c);
}

void Scene::DisableIfDelivered(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    // The entry is left for the next sweep, since erasing it here would shift the list under a
    // running walk.
    if (c.inUpdateList_) updateListDirty_ = true;
    GuardedOf("OnDisable of ", *c.owner_, [&] { c.OnDisable(); });
}

void Scene::Activate(GameObject& object) { object.SetActive(true); }
void Scene::Deactivate(GameObject& object) { object.SetActive(false); }

void Scene::RunPhase(FramePhase phase) {
    // A system may add another during its phase; the copy keeps this loop valid, and the newcomer
    // takes part from the next phase.
    auto systems = systems_;
    for (auto& s : systems) Guarded("frame phase", [&] { s->OnPhase(phase, *this); });
}

void Scene::UpdateComponents() {
    // Components whose class overrides neither Start nor Update have nothing to run and are not listed.
    if (destroyedSinceSweep_ || updateListDirty_) {
        destroyedSinceSweep_ = false;
        updateListDirty_ = false;
        SweepUpdateList();
    }
    // Components registered from here on wait for the next frame.
    const std::uint64_t last = registrations_;
    // The first pass finishes its Starts before the second begins the Updates. A component first
    // enabled during the second pass is not started yet, so it is skipped there and starts in a
    // later frame.
    ForEachToUpdate(last, [&](Component& c) {
        if (c.started_ || !c.isActiveAndEnabled()) return;
        c.started_ = true;
        if (!(c.hooks_ & Component::kHookUpdate)) updateListDirty_ = true;
        if (c.hooks_ & Component::kHookStart) Guarded("Start of " + c.owner_->name(), [&] { c.Start(); });
    });
    ForEachToUpdate(last, [&](Component& c) {
        if (!c.started_ || !c.isActiveAndEnabled()) return;
        if (c.hooks_ & Component::kHookUpdate) Guarded("Update", [&] { c.Update(); });
    });
}

void Scene::Frame(std::int64_t realDeltaTicks) {
    if (shutDown_) return;
    time_.Advance(realDeltaTicks);
    RunPhase(FramePhase::Input);
    if (!started_) {
        // Set before the phase runs, so started() already reads true inside it.
        started_ = true;
        RunPhase(FramePhase::Start);
    }
    RunPhase(FramePhase::Update);
    UpdateComponents();
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::Render);
    FlushDestroyed();
}

void Scene::FlushDestroyed() {
    // Due delays are queued first, so those objects go in this same flush.
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (it->dueGameTicks <= time_.gameTicks()) {
            if (auto o = it->object.lock()) Destroy(*o);
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    while (!pendingDestroy_.empty()) {
        // OnDestroy may call Destroy, which appends to the queue. Taking the batch out keeps the
        // loop valid, and the outer loop repeats until nothing new is queued.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& w : batch)
            if (auto o = w.lock(); o && !o->destroyed_) DestroyNow(*o);
    }
}

// Children go before the object's own components. Both lists are copied, so callbacks may change
// them, and the copies keep the members alive meanwhile.
void Scene::DestroyTree(GameObject& object) {
    auto kids = object.children_;
    for (auto& k : kids) DestroyTree(*k);
    auto comps = object.components_;
    for (auto& c : comps) {
        if (c->destroyed_) continue;
        DisableIfDelivered(*c);
        // A component that never woke gets no OnDestroy. The destroyed flag is set afterwards, so
        // IsDestroyed still reads false during the callback.
        if (c->awoken_) Guarded("OnDestroy of " + object.name(), [&] { c->OnDestroy(); });
        c->destroyPending_ = true;
        c->destroyed_ = true;
    }
    object.activeInHierarchy_ = false;
    object.destroyPending_ = true;
    object.destroyed_ = true;
}

void Scene::DestroyNow(Object& o) {
    destroyedSinceSweep_ = true;
    NoteStructureChanged();
    // Erasing from the owner's list may release the last other reference, so this one keeps the
    // object valid until the function returns.
    auto keep = o.shared_from_this();
    if (auto* go = dynamic_cast<GameObject*>(&o)) {
        DestroyTree(*go);
        auto self = std::static_pointer_cast<GameObject>(keep);
        if (go->parent_) go->parent_->KeepListsForWalks();
        auto& list = go->parent_ ? go->parent_->children_ : roots_;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
        return;
    }
    auto* c = dynamic_cast<Component*>(&o);
    if (!c) return;
    DisableIfDelivered(*c);
    if (c->awoken_) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    if (c->owner_) {
        c->owner_->KeepListsForWalks();
        auto& list = c->owner_->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    }
}

void Scene::Shutdown() {
    if (shutDown_) return;
    // Set first, so a nested Shutdown returns at once and Frame does nothing from here on.
    shutDown_ = true;
    delayedDestroy_.clear();
    auto roots = roots_;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) Destroy(**it);
    Destroy(*templateRoot_);
    FlushDestroyed();
    // Systems shut down after the objects are gone, last added first, so OnDestroy callbacks can
    // still reach them through GetSystem.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it)
        Guarded("system shutdown", [&] { (*it)->OnShutdown(*this); });
    systems_.clear();
    roots_.clear();
    updateList_.clear();
    NoteStructureChanged();
}

}  // namespace kv::engine
