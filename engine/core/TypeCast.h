#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace kv::engine {

namespace detail {
inline constexpr std::ptrdiff_t kTypeCastNone = PTRDIFF_MIN;

// One remembered answer: how far dynamic_cast<T*> moves a pointer to an object of the type, or kTypeCastNone.
struct TypeCastAnswer {
    const std::type_info* type;
    std::ptrdiff_t offset;
};
inline constexpr unsigned kTypeCastBits = 6;
inline constexpr std::size_t kTypeCastMask = (std::size_t{1} << kTypeCastBits) - 1;

// The answer for a type not at its home place in the table: a few places on, else from a map of every
// type asked about (made by dynamic_cast the first time), then kept in the table.
template <class T, class Base>
[[gnu::noinline]] std::ptrdiff_t TypeCastSlow(Base* p, const std::type_info* type, TypeCastAnswer* table,
                                              std::size_t home) {
    constexpr std::size_t kProbes = 4;
    TypeCastAnswer* free = nullptr;
    for (std::size_t i = 1; i < kProbes; ++i) {
        TypeCastAnswer& a = table[(home + i) & kTypeCastMask];
        if (a.type == type) return a.offset;
        if (!a.type && !free) free = &a;
    }
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> known;
    auto it = known.find(type);
    if (it == known.end()) {
        T* t = dynamic_cast<T*>(p);
        const auto* from = reinterpret_cast<const volatile char*>(p);
        it = known.emplace(type, t ? reinterpret_cast<const volatile char*>(t) - from : kTypeCastNone).first;
    }
    if (!table[home].type) free = &table[home];
    // Every nearby place taken by other types: this one takes its home place.
    *(free ? free : &table[home]) = TypeCastAnswer{type, it->second};
    return it->second;
}
}  // namespace detail

// dynamic_cast<T*>(p), remembered per dynamic type. Whether the cast succeeds and how far the pointer
// moves depend only on the complete type of the object, and the scene asks the same few questions of
// thousands of components every frame, where a full dynamic_cast each time dominated the frame.
template <class T, class Base>
T* TypeCast(Base* p) {
    if (!p) return nullptr;
    const std::type_info* type = &typeid(*p);
    // A small table in front of the map: trivially made, so reading it needs no first-use check, and a
    // hit is a multiply and a compare where the map also divides and walks a bucket.
    thread_local detail::TypeCastAnswer table[detail::kTypeCastMask + 1];
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    const auto home = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - detail::kTypeCastBits));
    const std::ptrdiff_t offset =
        table[home].type == type ? table[home].offset : detail::TypeCastSlow<T>(p, type, table, home);
    if (offset == detail::kTypeCastNone) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(p)) + offset);
}

}  // namespace kv::engine
