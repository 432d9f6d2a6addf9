#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Scripts/LightMaterialWrapper.h"
#include "game/Scripts/MaterialWrapper.h"

namespace kv::quill::gametemplate::Config {

// The colour material asset: a colour id names a material for pieces and balls and a light material for
// the side lamps. Only entry 0 of each list is read.
struct AllMaterialWrapper {
    std::vector<MaterialWrapper> MaterialWrappers;
    std::vector<LightMaterialWrapper> LightMaterialWrappers;

    // How many colour ids there are (the materials of entry 0).
    int ColorCount() const;
    // The piece and ball material of a colour id, or nullptr for an id outside the list.
    std::shared_ptr<engine::render::Material> MaterialOf(int colorId) const;
    // The side-lamp light of a colour id, or nullptr for an id outside the list.
    std::shared_ptr<engine::render::Material> LightMaterialOf(int colorId) const;
    // What is wrong with the asset for the game, if anything: both entries 0 must exist, and there must be
    // a light for every colour.
    std::optional<std::string> Problem() const;
};

}  // namespace kv::quill::gametemplate::Config
