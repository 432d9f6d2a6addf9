#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/Object.h"
#include "engine/di/Contracts.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Inject.h"
#include "engine/di/RegistrationBuilder.h"

namespace kv::engine::di {

class Container;

// Collects registrations in order; the order decides Initialize order and handler order.
class ContainerBuilder {
public:
    // A type the container makes (default constructor, then Construct(...)).
    template <class T>
    RegistrationBuilder<T> Register(Lifetime lifetime) {
        static_assert(std::is_default_constructible_v<T>, "registered types are made by their default constructor");
        auto& r = Add<T>(lifetime);
        r.create = [](IObjectResolver& resolver) -> std::shared_ptr<void> {
            auto obj = std::make_shared<T>();
            InjectInto<T>(*obj, resolver);
            return obj;
        };
        return RegistrationBuilder<T>(r);
    }

    // An existing object; the container does not inject it.
    template <class T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
        auto& r = Add<T>(Lifetime::Singleton);
        r.instance = std::move(instance);
        return RegistrationBuilder<T>(r);
    }

    // A scene component that already exists; it receives its injections when the container is built,
    // before any Initialize.
    template <class T>
    RegistrationBuilder<T> RegisterComponent(T& component) {
        static_assert(std::is_base_of_v<Object, T>, "RegisterComponent takes a scene component");
        auto& r = Add<T>(Lifetime::Singleton);
        r.instance = std::shared_ptr<T>(component.shared_from_this(), &component);
        r.injectInstanceOnBuild = true;
        r.injectInstance = [&component](IObjectResolver& resolver) { component.InjectDependencies(resolver); };
        return RegistrationBuilder<T>(r);
    }

    // A value (usually a std::function) made by a factory once per lifetime.
    template <class F>
    RegistrationBuilder<F> RegisterFactory(std::function<F(IObjectResolver&)> factory, Lifetime lifetime) {
        auto& r = Add<F>(lifetime);
        r.create = [factory = std::move(factory)](IObjectResolver& resolver) -> std::shared_ptr<void> {
            return std::make_shared<F>(factory(resolver));
        };
        return RegistrationBuilder<F>(r);
    }

    // Runs once the container is built, after components are injected and before Initialize.
    void RegisterBuildCallback(std::function<void(IObjectResolver&)> callback) {
        buildCallbacks_.push_back(std::move(callback));
    }

    const std::vector<std::unique_ptr<Registration>>& registrations() const { return registrations_; }

private:
    friend class Container;
    template <class T>
    Registration& Add(Lifetime lifetime) {
        auto r = std::make_unique<Registration>();
        r->implType = typeid(T);
        r->implName = typeid(T).name();
        r->lifetime = lifetime;
        if constexpr (std::is_base_of_v<IInitializable, T>)
            r->asInitializable = [](const std::shared_ptr<void>& p) -> IInitializable* {
                return static_cast<T*>(p.get());
            };
        if constexpr (std::is_base_of_v<IAsyncStartable, T>)
            r->asAsyncStartable = [](const std::shared_ptr<void>& p) -> IAsyncStartable* {
                return static_cast<T*>(p.get());
            };
        if constexpr (std::is_base_of_v<IDisposable, T>)
            r->asDisposable = [](const std::shared_ptr<void>& p) -> std::shared_ptr<IDisposable> {
                return std::static_pointer_cast<IDisposable>(std::static_pointer_cast<T>(p));
            };
        registrations_.push_back(std::move(r));
        return *registrations_.back();
    }

    std::vector<std::unique_ptr<Registration>> registrations_;
    std::vector<std::function<void(IObjectResolver&)>> buildCallbacks_;
};

}  // namespace kv::engine::di
