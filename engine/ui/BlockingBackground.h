#pragma once
#include "engine/ui/Graphic.h"

namespace kv::engine::ui {

// The backdrop of a popup: it covers the whole screen wherever it sits and takes every press that nothing
// above it takes, so neither the world nor the UI beneath the popup sees it. Place it as the popup's first
// child so the popup's own widgets draw (and hit) above it. Dim by default.
class BlockingBackground final : public ComponentT<BlockingBackground, Graphic> {
public:
    BlockingBackground() { SetColor({0.0f, 0.0f, 0.0f, 0.5f}); }

    bool Raycast(const glm::vec2& screenPoint) const override;
    void AppendDraws(std::vector<render::UiDraw>& out) const override;
};

}  // namespace kv::engine::ui
