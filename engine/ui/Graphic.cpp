/*
 * Works out where a graphic lies and in what colour it shows, for presses and for drawing.
 * Subclasses start their draws from MakeDraw, which takes the tint from a Selectable and the
 * corners from the RectTransform, so both are found afresh for each draw.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace kv::engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::Raycast(const glm::vec2& screenPoint) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    const RectTransform* r = rectTransform();
    return r && r->ContainsScreenPoint(screenPoint);
}

render::Color Graphic::drawColor() const {
    const Selectable* s = Selectable::Tinting(*this);
    return s ? color_ * s->CurrentTint() : color_;
}

render::UiDraw Graphic::MakeDraw(render::UiDraw::Kind kind) const {
    render::UiDraw d;
    d.kind = kind;
    d.name = gameObject().name();
    d.color = drawColor();
    if (const RectTransform* r = rectTransform()) {
        const auto corners = r->GetWorldCorners();
        for (std::size_t i = 0; i < corners.size(); ++i) d.corners[i] = {corners[i].x, corners[i].y};
    } else {
        const glm::vec3 p = transform().position();
        // Without a rect all four corners fall on one point, so the draw has a position but no
        // area.
        d.corners.fill({p.x, p.y});
    }
    return d;
}

}  // namespace kv::engine::ui
