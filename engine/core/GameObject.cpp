#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace kv::engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    transform_ = std::allocate_shared<Transform>(PoolAllocator<Transform>{});
    transform_->owner_ = this;
    components_.push_back(transform_);
}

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

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->NoteStructureChanged();
    // Callbacks may change the lists: walk copies. The copies of every level of the walk share one stack
    // per kind, so switching a copied tree on and off allocates nothing once the stacks have grown.
    thread_local std::vector<std::shared_ptr<Component>> compStack;
    thread_local std::vector<std::shared_ptr<GameObject>> kidStack;
    const std::size_t compFrom = compStack.size();
    const std::size_t kidFrom = kidStack.size();
    struct Unwind {
        std::size_t compFrom, kidFrom;
        ~Unwind() {
            while (compStack.size() > compFrom) compStack.pop_back();
            while (kidStack.size() > kidFrom) kidStack.pop_back();
        }
    } unwind{compFrom, kidFrom};
    compStack.insert(compStack.end(), components_.begin(), components_.end());
    kidStack.insert(kidStack.end(), children_.begin(), children_.end());
    const std::size_t compTo = compStack.size();
    const std::size_t kidTo = kidStack.size();
    if (now) {
        for (std::size_t i = compFrom; i < compTo; ++i)
            if (activeInHierarchy_) scene_->AwakeAndEnable(*compStack[i]);
    } else {
        for (std::size_t i = compFrom; i < compTo; ++i) scene_->DisableIfDelivered(*compStack[i]);
    }
    for (std::size_t i = kidFrom; i < kidTo; ++i) {
        GameObject* k = kidStack[i].get();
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

    auto self = std::static_pointer_cast<GameObject>(shared_from_this());
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), self), from.end());
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(self);
    scene_->NoteStructureChanged();
    transform_->Moved();

    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        transform_->SetRotation(worldRot);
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
    auto self = list[static_cast<std::size_t>(from)];
    list.erase(list.begin() + from);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
    scene_->NoteStructureChanged();
}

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
