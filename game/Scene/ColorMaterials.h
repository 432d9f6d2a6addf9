#pragma once
#include "game/Scripts/AllMaterialWrapper.h"

namespace kv::quill::game::scene {

// The game's colour palette as its material asset: one piece material and one lamp light per colour id.
class ColorMaterials {
public:
    static constexpr int kColorCount = 8;

    static gametemplate::Config::AllMaterialWrapper Make();
};

}  // namespace kv::quill::game::scene
