#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::ui {

class RectTransform;

// Base of what a canvas draws: a colour (with its alpha) and whether it takes presses (raycast target).
// A disabled graphic draws nothing and takes no press.
class Graphic : public Component {
public:
    const render::Color& color() const { return color_; }
    void SetColor(const render::Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;

    // Whether a press at this screen point lands on it: active, enabled, a raycast target, and under it.
    virtual bool Raycast(const glm::vec2& screenPoint) const;
    // Appends what it draws now, in screen pixels.
    virtual void AppendDraws(std::vector<render::UiDraw>& out) const = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    // Its colour as drawn: tinted by the button or field it shows, if any.
    render::Color drawColor() const;
    // A draw of the given kind over its rect, with name and colour filled in.
    render::UiDraw MakeDraw(render::UiDraw::Kind kind) const;

private:
    render::Color color_ = render::Color::White();
    bool raycastTarget_ = true;
};

}  // namespace kv::engine::ui
