/*
 * Finds the UI under a screen point by walking the draw-order list from its end, so the graphic
 * listed last is tested first, and then climbs from a graphic to the widget that takes its press.
 */
#include "engine/ui/UiHitTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawOrder.h"

namespace kv::engine::ui {

std::vector<Graphic*> UiHitTest::RaycastAll(const Scene& scene, const glm::vec2& screenPoint) {
    const auto graphics = UiDrawOrder::Graphics(scene);
    std::vector<Graphic*> out;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) out.push_back(*it);
    return out;
}

Graphic* UiHitTest::Raycast(const Scene& scene, const glm::vec2& screenPoint) {
    const auto graphics = UiDrawOrder::Graphics(scene);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->Raycast(screenPoint)) return *it;
    return nullptr;
}

// Disabled selectables are passed over, but an enabled one that is not interactable is returned,
// so callers check IsInteractable() themselves.
Selectable* UiHitTest::ClickTargetOf(const Graphic& graphic) {
    for (GameObject* g = &graphic.gameObject(); g; g = g->parent())
        for (auto* s : g->GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

}  // namespace kv::engine::ui
