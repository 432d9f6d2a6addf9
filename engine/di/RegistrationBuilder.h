#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Disposable.h"
#include "engine/di/Contracts.h"
#include "engine/di/Registration.h"

namespace kv::engine::di {

// Chains options onto a registration of T: the types it can be resolved as.
template <class T>
class RegistrationBuilder {
public:
    explicit RegistrationBuilder(Registration& r) : r_(&r) {}

    template <class... I>
    RegistrationBuilder& As() {
        Explicit();
        (AddAs<I>(), ...);
        return *this;
    }
    RegistrationBuilder& AsSelf() {
        Explicit();
        AddAs<T>();
        return *this;
    }
    // The container's contracts T implements, and those T lists in `using Interfaces = TypeList<...>`.
    RegistrationBuilder& AsImplementedInterfaces() {
        Explicit();
        if constexpr (std::is_base_of_v<IInitializable, T>) AddAs<IInitializable>();
        if constexpr (std::is_base_of_v<IAsyncStartable, T>) AddAs<IAsyncStartable>();
        if constexpr (std::is_base_of_v<IDisposable, T>) AddAs<IDisposable>();
        if constexpr (requires { typename T::Interfaces; }) AddList(typename T::Interfaces{});
        return *this;
    }

    // For an existing object the scope owns: the container's Dispose disposes it too, after everything the
    // container made (which may still hold its subscriptions), newest registration first.
    RegistrationBuilder& DisposedWithScope() {
        static_assert(std::is_base_of_v<IDisposable, T>, "only a disposable can be disposed with the scope");
        r_->disposeInstanceWithScope = true;
        return *this;
    }

    Registration& registration() { return *r_; }

private:
    void Explicit() {
        if (!r_->exposeExplicit) {
            r_->exposeExplicit = true;
            r_->exposeSelf = false;
        }
    }
    template <class... I>
    void AddList(TypeList<I...>) {
        (AddAs<I>(), ...);
    }
    template <class I>
    void AddAs() {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "T must implement I");
        r_->Expose(typeid(I), [](const std::shared_ptr<void>& impl) -> std::shared_ptr<void> {
            auto t = std::static_pointer_cast<T>(impl);
            return std::static_pointer_cast<void>(std::static_pointer_cast<I>(t));
        });
        if constexpr (std::is_same_v<I, IInitializable>) r_->exposedAsInitializable = true;
        if constexpr (std::is_same_v<I, IAsyncStartable>) r_->exposedAsAsyncStartable = true;
    }
    Registration* r_;
};

}  // namespace kv::engine::di
