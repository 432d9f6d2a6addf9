#include "game/Scene/ColorMaterials.h"

#include <array>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace kv::quill::game::scene {

using engine::render::Color;
using engine::render::Material;

namespace {
// Far apart in hue and lightness, so neighbouring groups read apart on a phone in daylight.
constexpr std::array<Color, ColorMaterials::kColorCount> kPalette{{
    {0.90f, 0.22f, 0.24f},  // red
    {0.20f, 0.45f, 0.92f},  // blue
    {0.25f, 0.78f, 0.35f},  // green
    {0.98f, 0.82f, 0.20f},  // yellow
    {0.62f, 0.33f, 0.86f},  // purple
    {0.98f, 0.55f, 0.16f},  // orange
    {0.22f, 0.82f, 0.86f},  // cyan
    {0.96f, 0.45f, 0.72f},  // pink
}};

Color Lighter(const Color& c) { return Color::Lerp(c, Color::White(), 0.45f); }
}  // namespace

gametemplate::Config::AllMaterialWrapper ColorMaterials::Make() {
    gametemplate::Config::AllMaterialWrapper all;
    all.MaterialWrappers.emplace_back();
    all.LightMaterialWrappers.emplace_back();
    for (int id = 0; id < kColorCount; ++id) {
        const Color& c = kPalette[static_cast<std::size_t>(id)];
        all.MaterialWrappers[0].Materials.push_back(Material::Create("Color" + std::to_string(id), c));
        auto light = Material::Create("Light" + std::to_string(id), Lighter(c));
        light->SetColor(Material::kColor, Lighter(c));
        all.LightMaterialWrappers[0].LightMaterials.push_back(std::move(light));
    }
    return all;
}

}  // namespace kv::quill::game::scene
