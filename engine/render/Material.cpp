#include "engine/render/Material.h"

namespace kv::engine::render {

std::shared_ptr<Material> Material::Create(std::string name, const Color& baseColor) {
    auto m = std::make_shared<Material>(std::move(name));
    m->SetColor(kBaseColor, baseColor);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

}  // namespace kv::engine::render
