/*
 * Checks how the editor's palette is derived from the game's materials: colours in id order, then
 * one eraser entry with id -1.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "game/Scripts/LevelEditor/EditorPalette.h"

using kv::engine::render::Color;
using kv::engine::render::Material;
using kv::quill::gametemplate::Config::AllMaterialWrapper;
using kv::quill::gametemplate::levelEditor::EditorPalette;

TEST(EditorPalette, OneEntryPerColourIdThenTheEraser) {
    const Color empty{0.5f, 0.5f, 0.5f, 1}, unknown{1, 0, 1, 1};
    auto plain = std::make_shared<Material>("Plain");
    // The alpha of 0.25 must come out as 1 in the palette, so a see-through material still gives a
    // solid swatch.
    plain->SetColor(Material::kColor, {0, 1, 0, 0.25f});
    AllMaterialWrapper materials;
    // The null entry and the material without a colour keep ids 2 and 3 in the unknown colour;
    // skipping them would shift later ids.
    materials.MaterialWrappers.push_back({{Material::Create("Red", {1, 0, 0, 1}), plain, nullptr,
                                           std::make_shared<Material>("Colourless")}});
    materials.MaterialWrappers.push_back({{Material::Create("Ignored", {0, 0, 1, 1})}});  // only entry 0 counts

    const auto palette = EditorPalette::FromMaterials(materials, empty, unknown);
    ASSERT_EQ(palette.size(), 5u);
    const std::vector<std::pair<int, Color>> expected = {
        {0, {1, 0, 0, 1}}, {1, {0, 1, 0, 1}}, {2, unknown}, {3, unknown}, {-1, empty}};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(palette[k].colorId, expected[k].first) << k;
        EXPECT_EQ(palette[k].color, expected[k].second) << k;
    }

    // Without any wrapper only the eraser is left.
    EXPECT_EQ(EditorPalette::FromMaterials(AllMaterialWrapper{}, empty, unknown).size(), 1u);
}
