#pragma once
#include <string_view>

#include "engine/render/ColorTable.h"

namespace kv::engine::render {

// Per-renderer colour overrides: a renderer given a block draws its values instead of its materials' ones,
// without copying or changing any material. Renderers copy the block when it is set.
class MaterialPropertyBlock {
public:
    bool HasColor(std::string_view property) const { return colors_.Has(property); }
    Color GetColor(std::string_view property) const { return colors_.Find(property).value_or(Color::Clear()); }
    void SetColor(std::string_view property, const Color& color) { colors_.Set(property, color); }
    void Clear() { colors_.Clear(); }
    bool isEmpty() const { return colors_.empty(); }
    const ColorTable& colors() const { return colors_; }

private:
    ColorTable colors_;
};

}  // namespace kv::engine::render
