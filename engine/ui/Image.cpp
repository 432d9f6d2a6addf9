/*
 * Turns an image into one draw; the fill settings go in only for a Filled image, so otherwise the
 * draw keeps its default fill.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace kv::engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::AppendDraws(std::vector<render::UiDraw>& out) const {
    render::UiDraw d = MakeDraw(render::UiDraw::Kind::Image);
    d.sprite = sprite_;
    if (type_ == Type::Filled) d.fill = {fillMethod_, fillOrigin_, fillAmount_, fillClockwise_};
    out.push_back(std::move(d));
}

}  // namespace kv::engine::ui
