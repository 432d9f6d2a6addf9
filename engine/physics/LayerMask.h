#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kv::engine::physics {

// A set of layers as bits (bit i = layer i), for queries that look at some layers only.
class LayerMask {
public:
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNone = 0u;

    // The mask of the named layers; names no layer carries are left out.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Of(int layer) {
        return layer >= 0 && layer < 32 ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
    static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Of(layer)) != 0u; }
};

}  // namespace kv::engine::physics
