#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeCast.h"

namespace kv::engine {

class Scene;

// A node of the scene: name, layer, active flag, parent, children and components (a Transform first).
// Made through Scene; owned by its parent or by the scene's root list.
class GameObject final : public Object {
public:
    // Every object keeps these small lists; they come from the block pool like the objects themselves.
    using ObjectList = std::vector<std::shared_ptr<GameObject>, PoolAllocator<std::shared_ptr<GameObject>>>;
    using ComponentList = std::vector<std::shared_ptr<Component>, PoolAllocator<std::shared_ptr<Component>>>;

    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // A child made on demand is left out when its parent is copied: a copy of a template carries only what
    // every copy shows, and whoever needs the child in a copy makes it there from the original. Handles in
    // the copy to such a child's parts keep pointing at the original's.
    bool madeOnDemand() const { return madeOnDemand_; }
    void SetMadeOnDemand(bool onDemand) { madeOnDemand_ = onDemand; }

    GameObject* parent() const { return parent_; }
    const ObjectList& children() const { return children_; }
    // Moves this object under another (nullptr: to the scene's roots).
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Position among its siblings.
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by slash-separated name path, or nullptr.
    GameObject* Find(std::string_view path) const;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    Handle<GameObject> handle() { return Handle<GameObject>(this); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = MakePooled<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyPending())
                if (auto* t = TypeCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->IsDestroyPending())
                if (auto* t = TypeCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::shared_ptr<Component> component);
    void RefreshActive(bool parentActive);
    // Called before anything takes from or reorders this object's lists, so a RefreshActive walking
    // them keeps what it has still to reach.
    void KeepListsForWalks();

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool madeOnDemand_ = false;
    GameObject* parent_ = nullptr;
    ObjectList children_;
    ComponentList components_;
    std::shared_ptr<Transform> transform_;
};

}  // namespace kv::engine
