#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace kv::engine::ui {

void Text::AppendDraws(std::vector<render::UiDraw>& out) const {
    render::UiDraw d = MakeDraw(render::UiDraw::Kind::Text);
    d.text = text_;
    d.fontSize = fontSize_ * std::fabs(transform().lossyScale().y);
    d.alignment = alignment_;
    out.push_back(std::move(d));
}

}  // namespace kv::engine::ui
