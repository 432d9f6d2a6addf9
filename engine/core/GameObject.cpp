/*
 * Keeps the scene tree consistent: parent links, child and component lists, and an active state
 * derived from each object's own flag and its parent's. SetActive and SetParent pass changes to
 * RefreshActive, which carries them down the subtree and has the scene deliver the callbacks.
 * Those callbacks may re-enter this code and edit the lists being walked, so walks are chained per
 * thread, and KeepListsForWalks must run before an object's list loses or reorders entries.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Scene.h"

namespace kv::engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    transform_ = MakePooled<Transform>();
    // The transform bypasses Attach, so its owner is set by hand and nothing here registers or
    // wakes it.
    transform_->owner_ = this;
    // Room for the transform and one more: most objects of a copied tree carry a single part beside it.
    components_.reserve(2);
    components_.push_back(transform_);
}

// Owner and list entry are set before the scene hears of the component, so callbacks run from here
// can already reach the object and its other components. On an inactive object, waking is left to
// RefreshActive.
void GameObject::Attach(std::shared_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(component);
    scene_->NoteStructureChanged();
    scene_->RegisterComponent(component);
    if (activeInHierarchy_) scene_->AwakeAndEnable(*component);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (const auto& ch : children_) ch->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (IsDestroyed()) return;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

namespace {
// A RefreshActive under way on one object. It reads the object's lists as they are and copies the part
// it has still to reach only when something is about to take from or reorder them; appending is harmless,
// as the walk stops at the old end. The copy keeps what it holds alive, the one being reached included.
struct ActiveWalk {
    GameObject* object = nullptr;
    ActiveWalk* outer = nullptr;
    std::size_t comp = 0, compEnd = 0, kid = 0, kidEnd = 0;
    struct Copy {
        // Where each copy starts in the original list: made at comp 2 with compEnd 5, comps holds
        // entries 2 to 4, and entry 3 is comps[3 - 2].
        std::size_t compFrom = 0, kidFrom = 0;
        std::vector<std::shared_ptr<Component>> comps;
        std::vector<std::shared_ptr<GameObject>> kids;
    };
    std::unique_ptr<Copy> copy;  // made only when needed
};
thread_local ActiveWalk* activeWalks = nullptr;
}  // namespace

void GameObject::KeepListsForWalks() {
    for (ActiveWalk* w = activeWalks; w; w = w->outer) {
        // A walk that already has its copy is skipped: the lists may have changed since, so its
        // indices no longer fit them.
        if (w->object != this || w->copy) continue;
        auto copy = std::make_unique<ActiveWalk::Copy>();
        copy->compFrom = w->comp;
        copy->kidFrom = w->kid;
        if (w->comp < w->compEnd)
            copy->comps.assign(components_.begin() + static_cast<std::ptrdiff_t>(w->comp),
                               components_.begin() + static_cast<std::ptrdiff_t>(w->compEnd));
        if (w->kid < w->kidEnd)
            copy->kids.assign(children_.begin() + static_cast<std::ptrdiff_t>(w->kid),
                              children_.begin() + static_cast<std::ptrdiff_t>(w->kidEnd));
        w->copy = std::move(copy);
    }
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children take only this value from above, so when it is unchanged the whole subtree can be
    // left alone.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->NoteStructureChanged();
    // Callbacks may change the lists: the walk reaches what they held when it began.
    ActiveWalk walk;
    walk.object = this;
    walk.outer = activeWalks;
    walk.compEnd = components_.size();
    walk.kidEnd = children_.size();
    activeWalks = &walk;
    // Unlinks the walk on every way out, exceptions included, because it lives in this stack
    // frame.
    struct Pop {
        ActiveWalk& walk;
        ~Pop() { activeWalks = walk.outer; }
    } pop{walk};
    for (; walk.comp < walk.compEnd; ++walk.comp) {
        Component& c = walk.copy ? *walk.copy->comps[walk.comp - walk.copy->compFrom] : *components_[walk.comp];
        // The transform has no callbacks to deliver: it keeps Component's empty ones.
        using Callback = void (Component::*)();
        static_assert(std::is_same_v<decltype(&Transform::Awake), Callback> &&
                      std::is_same_v<decltype(&Transform::OnEnable), Callback> &&
                      std::is_same_v<decltype(&Transform::OnDisable), Callback> &&
                      std::is_same_v<decltype(&Transform::OnDestroy), Callback>);
        if (&c == transform_.get()) continue;
        if (now) {
            // An earlier callback may have switched the object off again; the remaining components
            // must then not be enabled.
            if (activeInHierarchy_) scene_->AwakeAndEnable(c);
        } else {
            scene_->DisableIfDelivered(c);
        }
    }
    for (; walk.kid < walk.kidEnd; ++walk.kid) {
        GameObject* k = walk.copy ? walk.copy->kids[walk.kid - walk.copy->kidFrom].get() : children_[walk.kid].get();
        // A callback may have moved the child away, and SetParent has then refreshed it under its
        // new parent.
        if (k->parent_ == this) k->RefreshActive(activeInHierarchy_);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle

    const glm::vec3 worldPos = transform_->position();
    const glm::quat worldRot = transform_->rotation();
    const glm::vec3 worldScale = transform_->lossyScale();

    // Holds a reference across the erase, which may drop the last one the tree has.
    auto self = std::static_pointer_cast<GameObject>(shared_from_this());
    if (parent_) parent_->KeepListsForWalks();
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), self), from.end());
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(self);
    scene_->NoteStructureChanged();
    transform_->Moved();

    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        transform_->SetRotation(worldRot);
        // Local scale is world scale divided by the new parent's, per axis: 6 under a parent of 2
        // gives 3. An axis where the parent's scale is zero takes the world value undivided.
        const glm::vec3 ps = parent_ ? parent_->transform_->lossyScale() : glm::vec3(1.0f);
        transform_->SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                   ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = siblingIndex();
    if (from < 0) return;
    if (parent_) parent_->KeepListsForWalks();
    auto self = list[static_cast<std::size_t>(from)];
    list.erase(list.begin() + from);
    // The index counts positions after removal: in A B C D, moving A to 2 gives B C A D, and 9 is
    // clamped to 3, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
    scene_->NoteStructureChanged();
}

// Each step takes the first matching child and does not back up: for "a/b" with two children named
// "a", only the first is searched for "b". An empty path yields nullptr, not this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& ch : at->children_)
            if (!ch->IsDestroyPending() && ch->name_ == head) {
                next = ch.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

}  // namespace kv::engine
