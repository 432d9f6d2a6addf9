/*
 * Turns a requested type into an object, using the registrations of this container and its
 * parents. ResolveRaw() finds the entry through Lookup(), then ResolveRegistration() returns the
 * kept object or has Make() build one; a factory that resolves its dependencies comes back in
 * through ResolveRaw(). Initialize() belongs before StartAsyncStartables(), and after Dispose()
 * ResolveRaw() throws. The parent is held by plain pointer and must outlive this container.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/DiException.h"

namespace kv::engine::di {

namespace {
// What an entry for the registered type itself casts with; resolving skips it.
const Registration::Cast& Identity() {
    // Entries keep the address of this object and ResolveRaw() compares against it, so there must
    // be exactly one.
    static const Registration::Cast identity = [](const std::shared_ptr<void>& p) { return p; };
    return identity;
}
}  // namespace

Container::Container(ContainerBuilder&& builder, Container* parent) : builder_(std::move(builder)), parent_(parent) {
    for (auto& reg : builder_.registrations_) {
        // The last registration of a type wins.
        if (reg->exposeSelf) entries_[reg->implType] = Entry{reg.get(), &Identity()};
        // Entries point into the registrations, which builder_ keeps alive. A registration that
        // loses a type to a later one no longer answers for it, yet Initialize() still visits it.
        for (auto& [type, cast] : reg->exposed) entries_[type] = Entry{reg.get(), &cast};
    }
}

Container::~Container() { Dispose(); }

const Container::Entry* Container::FindEntry(std::type_index type) const {
    const Container* where = nullptr;
    return FindEntry(type, where);
}

const Container::Entry* Container::FindEntry(std::type_index type, const Container*& where) const {
    // The nearest container answers, so a child's registration hides its parent's for the same
    // type.
    for (const Container* c = this; c; c = c->parent_) {
        auto it = c->entries_.find(type);
        if (it != c->entries_.end()) {
            where = c;
            return &it->second;
        }
    }
    return nullptr;
}

bool Container::IsRegisteredRaw(std::type_index type) const {
    return type == typeid(IObjectResolver) || FindEntry(type) != nullptr;
}

const Container::Found& Container::Lookup(const std::type_info& type) {
    auto it = found_.find(&type);
    if (it != found_.end()) return it->second;
    Found f;
    if (type == typeid(IObjectResolver) && !FindEntry(type))
        f.self = true;
    else
        f.entry = FindEntry(type, f.where);
    // A miss is remembered too, as an empty Found. Map elements stay in place when the map grows,
    // so the reference held by ResolveRaw() survives the nested lookups of a factory.
    return found_.emplace(&type, f).first->second;
}

std::shared_ptr<void> Container::ResolveRaw(const std::type_info& type) {
    if (disposed_) throw DiException(std::string("the container is disposed; cannot resolve ") + type.name());
    const Found& f = Lookup(type);
    // The empty owner makes a pointer that does not keep the container alive.
    if (f.self) return std::shared_ptr<void>(std::shared_ptr<void>{}, static_cast<IObjectResolver*>(this));
    if (!f.entry) throw DiException(std::string("type is not registered: ") + type.name());
    // Singletons live in the container that registered them (the one whose entry answered, as entries
    // come only from a container's own registrations); scoped objects in the resolving one.
    Container* owner = f.entry->reg->lifetime == Lifetime::Singleton ? const_cast<Container*>(f.where) : this;
    if (f.entry->cast == &Identity()) return ResolveRegistration(*f.entry->reg, *owner);
    auto impl = ResolveRegistration(*f.entry->reg, *owner);
    return (*f.entry->cast)(impl);
}

std::shared_ptr<void> Container::ResolveRegistration(Registration& reg, Container& owner) {
    if (reg.instance) return reg.instance;
    if (reg.lifetime != Lifetime::Transient) {
        auto it = owner.instances_.find(&reg);
        if (it != owner.instances_.end()) return it->second;
    }
    // The owner does the making, so a parent's singleton takes its dependencies from the parent
    // even when a child asked for it.
    auto obj = owner.Make(reg);
    // The key is the registration, so asking through two interfaces gives one object. A create
    // that throws stores nothing, and the next request tries again.
    if (reg.lifetime != Lifetime::Transient) owner.instances_[&reg] = obj;
    return obj;
}

std::shared_ptr<void> Container::Make(Registration& reg) {
    // The registrations being made form a stack, and meeting one again is a cycle: A needs B,
    // which needs A.
    if (std::find(resolving_.begin(), resolving_.end(), &reg) != resolving_.end()) {
        std::string chain;
        for (auto* r : resolving_) chain += std::string(r->implName) + " -> ";
        throw DiException("circular dependency: " + chain + reg.implName);
    }
    resolving_.push_back(&reg);
    std::shared_ptr<void> obj;
    try {
        obj = reg.create(*this);
    } catch (...) {
        // Left on the stack, a failed registration would be reported as a cycle the next time it
        // is asked for.
        resolving_.pop_back();
        throw;
    }
    resolving_.pop_back();
    // Recorded once create() has returned, so dependencies made on the way come first and
    // Dispose(), walking backwards, reaches them last. A disposable transient is held here until
    // then as well.
    if (reg.asDisposable) created_.push_back(reg.asDisposable(obj));
    return obj;
}

void Container::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    for (auto& reg : builder_.registrations_)
        if (reg->injectInstanceOnBuild)
            Guarded(std::string("injecting ") + reg->implName, [&] { reg->injectInstance(*this); });
    for (auto& cb : builder_.buildCallbacks_) Guarded("build callback", [&] { cb(*this); });

    // Each object is held here until every Initialize has run: a transient has no other owner.
    std::vector<std::pair<std::shared_ptr<void>, IInitializable*>> initializables;
    for (auto& reg : builder_.registrations_) {
        if (!reg->exposedAsInitializable || !reg->asInitializable) continue;
        Guarded(std::string("creating ") + reg->implName, [&] {
            auto obj = ResolveRegistration(*reg, *this);
            initializables.emplace_back(obj, reg->asInitializable(obj));
        });
    }
    // Runs as a second pass, so the objects have been created before the first Initialize is
    // called.
    for (auto& [obj, i] : initializables) Guarded("Initialize", [&, i = i] { i->Initialize(); });
}

void Container::StartAsyncStartables() {
    for (auto& reg : builder_.registrations_) {
        // disposed_ is read on each round because a start may dispose the container, and
        // ResolveRegistration() does not check it.
        if (!reg->exposedAsAsyncStartable || !reg->asAsyncStartable || disposed_) continue;
        Guarded(std::string("starting ") + reg->implName, [&] {
            auto task = reg->asAsyncStartable(ResolveRegistration(*reg, *this))->StartAsync(cts_.Token());
            task.Forget();
        });
    }
}

void Container::Dispose() {
    if (disposed_) return;
    // Set before anything is disposed, so a nested Dispose() returns at once and a late
    // ResolveRaw() throws.
    disposed_ = true;
    cts_.Cancel();
    auto created = std::move(created_);
    created_.clear();
    for (auto it = created.rbegin(); it != created.rend(); ++it) Guarded("Dispose", [&] { (*it)->Dispose(); });
    // Existing instances never pass through Make(), so they are not in created_ and need their own
    // loop.
    for (auto it = builder_.registrations_.rbegin(); it != builder_.registrations_.rend(); ++it) {
        Registration& reg = **it;
        if (reg.disposeInstanceWithScope && reg.instance && reg.asDisposable)
            Guarded("Dispose", [&] { reg.asDisposable(reg.instance)->Dispose(); });
    }
    instances_.clear();
}

GameObject& Container::Instantiate(const GameObject& original, GameObject* parent) {
    return original.scene().Instantiate(original, parent, [this](GameObject& copy) {
        // One stack for every copy, nested ones (a Construct that copies) working above the outer one's part.
        thread_local std::vector<GameObject*> stack;
        const std::size_t base = stack.size();
        // The stack outlives the call, so if an injection throws, this call's leftover objects
        // must go or an outer copy would process them.
        struct Unwind {
            std::size_t base;
            ~Unwind() { stack.resize(base); }
        } unwind{base};
        stack.push_back(&copy);
        // With 3 objects waiting in an outer copy, base is 3 and this loop ends when the size is
        // back to 3.
        while (stack.size() > base) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (const auto& c : g->components()) c->InjectDependencies(*this);
            for (const auto& ch : g->children()) stack.push_back(ch.get());
        }
    });
}

}  // namespace kv::engine::di
