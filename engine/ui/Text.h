#pragma once
#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace kv::engine::ui {

// A caption inside its rect, in its colour; the font size is in canvas units.
class Text final : public ComponentT<Text, Graphic> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    render::TextAnchor alignment() const { return alignment_; }
    void SetAlignment(render::TextAnchor alignment) { alignment_ = alignment; }

    void AppendDraws(std::vector<render::UiDraw>& out) const override;

private:
    std::string text_;
    float fontSize_ = 36.0f;
    render::TextAnchor alignment_ = render::TextAnchor::MiddleCenter;
};

}  // namespace kv::engine::ui
