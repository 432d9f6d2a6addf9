#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/PoolAllocator.h"

namespace kv::engine {

class GameObject;
class Transform;
class Scene;
namespace di {
class IObjectResolver;
template <class T>
void InjectInto(T& target, IObjectResolver& resolver);
}  // namespace di

// A behaviour attached to a game object, with the engine's lifecycle callbacks:
// Awake once when first active, OnEnable/OnDisable, Start before its first Update, OnDestroy.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // A copy of this component for Instantiate; ComponentT provides it.
    virtual std::shared_ptr<Component> Clone() const = 0;
    // Calls this component's Construct(...) through the container; ComponentT provides it.
    virtual void InjectDependencies(di::IObjectResolver& resolver) = 0;

protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
};

// Derive leaf component classes from ComponentT<Self, Base> so copying and injection know the concrete type.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> Clone() const override {
        return std::allocate_shared<Derived>(PoolAllocator<Derived>{}, static_cast<const Derived&>(*this));
    }
    void InjectDependencies(di::IObjectResolver& resolver) override {
        di::InjectInto<Derived>(static_cast<Derived&>(*this), resolver);
    }
};

}  // namespace kv::engine

#include "engine/di/Inject.h"
