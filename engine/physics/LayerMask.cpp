/*
 * Builds a layer mask by OR-ing one bit per name: layers 0 and 3 give 9.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Layers.h"

namespace kv::engine::physics {

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = kNone;
    for (auto name : names) mask |= Of(Layers::NameToLayer(name));
    return mask;
}

}  // namespace kv::engine::physics
