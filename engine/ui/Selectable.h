#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace kv::engine::ui {

// Base of the widgets a press goes to (buttons, input fields). Only an interactable one, active in the
// hierarchy and enabled, reacts. It tints its target graphic by state, so the backend shows pressed and
// disabled looks without extra sprites.
class Selectable : public Component {
public:
    struct ColorBlock {
        render::Color normal = render::Color::White();
        render::Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        render::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, active in the hierarchy and enabled.
    bool IsInteractable() const;

    // The graphic it tints: the one set, else the first graphic on its own object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    render::Color CurrentTint() const;

    bool isPressed() const { return pressed_; }
    // The pointer router marks the press it holds.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    // A press on it was released over it; the router calls this only when it is interactable.
    virtual void OnPointerClick() {}

    // The selectable on the graphic's object or above it whose target graphic it is, if any.
    static const Selectable* Tinting(const Graphic& graphic);

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void OnDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    Handle<Graphic> target_;
    ColorBlock colors_;
    bool pressed_ = false;
};

}  // namespace kv::engine::ui
