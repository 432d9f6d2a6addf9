/*
 * Builds the list of paintable colours from the game's materials, reducing each material to one
 * opaque colour and closing the list with the eraser.
 */
#include "game/Scripts/LevelEditor/EditorPalette.h"

namespace kv::quill::gametemplate::levelEditor {

using engine::render::Color;
using engine::render::Material;

Color EditorPalette::SwatchColor(const Material* material, const Color& fallback) {
    if (!material) return fallback;
    // Alpha is forced to 1 so that a see-through material still gives a solid swatch.
    if (material->HasColor(Material::kBaseColor)) return material->GetColor(Material::kBaseColor).WithAlpha(1.0f);
    if (material->HasColor(Material::kColor)) return material->GetColor(Material::kColor).WithAlpha(1.0f);
    return fallback;
}

std::vector<EditorPalette::Entry> EditorPalette::FromMaterials(const Config::AllMaterialWrapper& materials,
                                                               const Color& emptyColor,
                                                               const Color& unknownColor) {
    std::vector<Entry> entries;
    const int count = materials.ColorCount();
    entries.reserve(static_cast<std::size_t>(count) + 1);
    // Ids are pushed in ascending order, so position equals id: three materials give 0, 1, 2 and
    // then -1, four entries in all.
    for (int id = 0; id < count; ++id) entries.push_back({id, SwatchColor(materials.MaterialOf(id).get(), unknownColor)});
    entries.push_back({-1, emptyColor});
    return entries;
}

}  // namespace kv::quill::gametemplate::levelEditor
