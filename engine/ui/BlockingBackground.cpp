/*
 * Draws a quad in screen pixels, ignoring its own rect, and accepts a press at any point while it
 * is enabled. Clearing raycastTarget lets presses through but does not stop the drawing.
 */
#include "engine/ui/BlockingBackground.h"

#include "engine/render/Screen.h"

namespace kv::engine::ui {

bool BlockingBackground::Raycast(const glm::vec2&) const { return raycastTarget() && isActiveAndEnabled(); }

void BlockingBackground::AppendDraws(std::vector<render::UiDraw>& out) const {
    render::UiDraw d = MakeDraw(render::UiDraw::Kind::Image);
    const render::Screen s = render::Screen::Of(scene());
    const float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    d.corners = {glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, h), glm::vec2(w, h), glm::vec2(w, 0.0f)};
    out.push_back(std::move(d));
}

}  // namespace kv::engine::ui
