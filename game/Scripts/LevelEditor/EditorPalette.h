#pragma once
#include <vector>

#include "engine/render/Color.h"
#include "game/Scripts/AllMaterialWrapper.h"

namespace kv::quill::gametemplate::levelEditor {

// The colours a designer paints with: one entry per colour material of the game, entry k being colour
// id k, and last an eraser (id -1) in the empty places' own colour, so that a painted and a loaded empty
// place look the same.
class EditorPalette {
public:
    struct Entry {
        int colorId = -1;
        engine::render::Color color;
    };

    // A colour id whose material is missing or has no colour shows unknownColor.
    static std::vector<Entry> FromMaterials(const Config::AllMaterialWrapper& materials,
                                            const engine::render::Color& emptyColor,
                                            const engine::render::Color& unknownColor);

    // What a material looks like on a swatch: its base colour, else its plain colour, opaque; a missing
    // material or one with neither shows as the given fallback.
    static engine::render::Color SwatchColor(const engine::render::Material* material,
                                             const engine::render::Color& fallback);
};

}  // namespace kv::quill::gametemplate::levelEditor
