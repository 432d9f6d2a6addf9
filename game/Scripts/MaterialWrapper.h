#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace kv::quill::gametemplate::Config {

// One material per colour id, in colour-id order: what pieces and balls are drawn with.
struct MaterialWrapper {
    std::vector<std::shared_ptr<engine::render::Material>> Materials;
};

}  // namespace kv::quill::gametemplate::Config
