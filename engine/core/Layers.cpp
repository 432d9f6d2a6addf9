/*
 * Keeps one process-wide table of layer names, indexed by layer number, and searches it in both
 * directions. The table is built on first use with five names already set, and Define overwrites
 * slots in that same array.
 */
#include "engine/core/Layers.h"

#include <array>

namespace kv::engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // When two slots carry the same name, the lowest index wins.
    for (int i = 0; i < kCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[layer] = std::move(name);
}

}  // namespace kv::engine
