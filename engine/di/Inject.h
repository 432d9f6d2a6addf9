#pragma once
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/di/IObjectResolver.h"

namespace kv::engine::di {

namespace detail {
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};

// How one Construct parameter is obtained from the container.
template <class A>
struct ArgResolver {
    static A Get(IObjectResolver& r) { return *r.Resolve<std::remove_cvref_t<A>>(); }
};
template <class X>
struct ArgResolver<std::shared_ptr<X>> {
    static std::shared_ptr<X> Get(IObjectResolver& r) { return r.Resolve<X>(); }
};
template <class X>
struct ArgResolver<const std::shared_ptr<X>&> : ArgResolver<std::shared_ptr<X>> {};
template <class X>
struct ArgResolver<X&> {
    static X& Get(IObjectResolver& r) { return *r.Resolve<std::remove_const_t<X>>(); }
};
template <class X>
struct ArgResolver<Handle<X>> {
    static Handle<X> Get(IObjectResolver& r) { return Handle<X>(r.Resolve<X>()); }
};
template <class X>
struct ArgResolver<const Handle<X>&> : ArgResolver<Handle<X>> {};

// What one resolved argument is held as until the call: a value, or a reference to something the
// container keeps. Never a reference to a temporary, so `const std::shared_ptr<X>&` parameters stay valid.
template <class A>
using StoredArg = decltype(ArgResolver<A>::Get(std::declval<IObjectResolver&>()));

template <class T, class C, class... A>
void CallConstruct(T& obj, void (C::*fn)(A...), IObjectResolver& r) {
    // A braced list resolves the arguments left to right, so creation order is the parameter order.
    std::tuple<StoredArg<A>...> args{ArgResolver<A>::Get(r)...};
    std::apply([&](auto&&... a) { (obj.*fn)(std::forward<decltype(a)>(a)...); }, std::move(args));
}

template <class T>
concept HasInjectBase = requires { typename T::InjectBase; };
template <class T>
concept HasConstruct = requires { &T::Construct; };
}  // namespace detail

// Calls T's public Construct(...) with arguments from the container. A class whose base also takes
// injections names it as `using InjectBase = Base;`; the base's Construct then runs first.
template <class T>
void InjectInto(T& target, IObjectResolver& resolver) {
    if constexpr (detail::HasInjectBase<T>) {
        using B = typename T::InjectBase;
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "InjectBase must be a proper base");
        InjectInto<B>(static_cast<B&>(target), resolver);
    }
    if constexpr (detail::HasConstruct<T>) {
        using Declaring = typename detail::MemberClass<decltype(&T::Construct)>::type;
        constexpr bool inherited = !std::is_same_v<Declaring, T>;
        if constexpr (!(detail::HasInjectBase<T> && inherited)) detail::CallConstruct(target, &T::Construct, resolver);
    }
}

}  // namespace kv::engine::di
