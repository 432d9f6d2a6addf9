/*
 * Turns a caption into one draw, with a caret when the focused input field shows its text through
 * it.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiPointerRouter.h"

namespace kv::engine::ui {

void Text::AppendDraws(std::vector<render::UiDraw>& out) const {
    render::UiDraw d = MakeDraw(render::UiDraw::Kind::Text);
    d.text = text_;
    // A size of 36 at a vertical scale of 0.5 draws at 18; fabs keeps it positive when the scale
    // is negative.
    d.fontSize = fontSize_ * std::fabs(transform().lossyScale().y);
    d.alignment = alignment_;
    if (const auto* router = scene().GetSystem<UiPointerRouter>())
        if (const InputField* field = router->focusedField()) d.caret = field->textComponent() == this;
    out.push_back(std::move(d));
}

}  // namespace kv::engine::ui
