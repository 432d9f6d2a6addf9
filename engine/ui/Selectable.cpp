/*
 * Holds a widget's interactable and pressed state and turns it into a tint. A graphic finds its
 * widget through Tinting, which climbs from the graphic's own object and takes the first enabled
 * Selectable that targets it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace kv::engine::ui {

// pressed_ is left out, so a copy made during a press starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Component(other), interactable_(other.interactable_), target_(other.target_), colors_(other.colors_) {}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Otherwise the pressed tint could return once the widget is interactable again.
    if (!on) pressed_ = false;
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

render::Color Selectable::CurrentTint() const {
    if (!interactable_) return colors_.disabled;
    return pressed_ ? colors_.pressed : colors_.normal;
}

const Selectable* Selectable::Tinting(const Graphic& graphic) {
    for (const GameObject* g = &graphic.gameObject(); g; g = g->parent())
        for (const Selectable* s : g->GetComponents<Selectable>())
            if (s->enabled() && s->targetGraphic() == &graphic) return s;
    return nullptr;
}

}  // namespace kv::engine::ui
