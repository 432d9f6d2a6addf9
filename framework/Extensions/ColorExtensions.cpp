/*
 * Both overloads read the whole colour, replace its alpha and write it back through the same
 * object.
 */
#include "framework/Extensions/ColorExtensions.h"

namespace kv::quill::corekit::extensions {

using engine::render::Material;

void ColorExtensions::SetAlpha(engine::ui::Graphic& graphic, float alpha) {
    auto c = graphic.color();
    c.a = alpha;
    graphic.SetColor(c);
}

void ColorExtensions::SetAlpha(Material& material, float alpha) {
    // Picked once, so the read and the write below use the same property.
    const auto property = material.HasColor(Material::kBaseColor) ? Material::kBaseColor : Material::kColor;
    auto c = material.GetColor(property);
    c.a = alpha;
    material.SetColor(property, c);
}

}  // namespace kv::quill::corekit::extensions
