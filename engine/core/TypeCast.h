#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace kv::engine {

// dynamic_cast<T*>(p), remembered per dynamic type. Whether the cast succeeds and how far the pointer
// moves depend only on the complete type of the object, and the scene asks the same few questions of
// thousands of components every frame, where a full dynamic_cast each time dominated the frame.
template <class T, class Base>
T* TypeCast(Base* p) {
    if (!p) return nullptr;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
    const auto* from = reinterpret_cast<const volatile char*>(p);
    const std::type_info* type = &typeid(*p);
    auto it = known.find(type);
    if (it == known.end()) {
        T* t = dynamic_cast<T*>(p);
        it = known.emplace(type, t ? reinterpret_cast<const volatile char*>(t) - from : kNone).first;
    }
    if (it->second == kNone) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(p)) + it->second);
}

}  // namespace kv::engine
