#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace kv::quill::gametemplate::Config {

// One light material per colour id, in colour-id order: what the side lamps flash in.
struct LightMaterialWrapper {
    std::vector<std::shared_ptr<engine::render::Material>> LightMaterials;
};

}  // namespace kv::quill::gametemplate::Config
