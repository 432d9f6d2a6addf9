#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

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

    // Which of Start and Update this component's class overrides, so the frame calls only those that do
    // something. A class that does not say is taken to override both.
    enum FrameHook : unsigned { kHookStart = 1, kHookUpdate = 2 };
    virtual unsigned FrameHooks() const { return kHookStart | kHookUpdate; }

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
    bool inUpdateList_ = false;        // the scene's list of components to start and update holds it
    unsigned hooks_ = 0;               // FrameHooks(), asked once when the scene registers it
    std::uint64_t registration_ = 0;   // rank in the scene's registration order; 0: not registered
};

// Derive leaf component classes from ComponentT<Self, Base> so copying and injection know the concrete type.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> Clone() const override {
        return MakePooled<Derived>(static_cast<const Derived&>(*this));
    }
    void InjectDependencies(di::IObjectResolver& resolver) override {
        di::InjectInto<Derived>(static_cast<Derived&>(*this), resolver);
    }
    unsigned FrameHooks() const override {
        static_assert(sizeof(Derived) > 0, "the hooks are read off the complete class");
        // A class derived further without its own ComponentT may override what Derived does not.
        if (typeid(*this) != typeid(Derived)) return Component::kHookStart | Component::kHookUpdate;
        unsigned hooks = 0;
        // Naming the hook through Derived finds the class that last declared it. One that cannot be named
        // here was redeclared non-public by a class derived from Component, so it is overridden.
        if constexpr (requires { &Derived::Start; }) {
            if constexpr (!std::is_same_v<decltype(&Derived::Start), void (Component::*)()>) hooks |= Component::kHookStart;
        } else {
            hooks |= Component::kHookStart;
        }
        if constexpr (requires { &Derived::Update; }) {
            if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) hooks |= Component::kHookUpdate;
        } else {
            hooks |= Component::kHookUpdate;
        }
        return hooks;
    }
};

}  // namespace kv::engine

#include "engine/di/Inject.h"
