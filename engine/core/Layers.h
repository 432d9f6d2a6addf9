#pragma once
#include <string>
#include <string_view>

namespace kv::engine {

// The project's named layers (0..31), a documented engine global like the editor's layer settings.
class Layers {
public:
    static constexpr int kCount = 32;
    // The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Names a free layer slot; the project calls this once per layer at start-up.
    static void Define(int layer, std::string name);
};

}  // namespace kv::engine
