#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/TextAnchor.h"

namespace kv::engine::render {

// Text standing in the world (a label on a piece): lines of characterSize local units, facing -z.
class TextMesh final : public ComponentT<TextMesh> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Height of one line in local units.
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }

private:
    std::string text_;
    Color color_ = Color::White();
    float characterSize_ = 0.25f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
};

}  // namespace kv::engine::render
