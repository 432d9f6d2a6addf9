#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace kv::engine {
class Scene;
}

namespace kv::engine::ui {

class Graphic;
class Selectable;

// Which UI takes a press at a screen point. Every active, enabled raycast target under the point blocks
// what lies beneath it, whether or not a widget behind it is interactable: a greyed-out button still
// keeps the press from the world, it just does not click.
class UiHitTest {
public:
    // The topmost graphic under the point, or nullptr when the press belongs to the world.
    static Graphic* Raycast(const Scene& scene, const glm::vec2& screenPoint);
    // Every graphic under the point, topmost first.
    static std::vector<Graphic*> RaycastAll(const Scene& scene, const glm::vec2& screenPoint);
    // The widget a press on this graphic goes to: the nearest selectable on its object or above it
    // (nullptr: the press is just eaten, as by a popup's background).
    static Selectable* ClickTargetOf(const Graphic& graphic);
};

}  // namespace kv::engine::ui
