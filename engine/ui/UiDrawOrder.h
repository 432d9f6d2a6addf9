#pragma once
#include <vector>

namespace kv::engine {
class Scene;
}

namespace kv::engine::ui {

class Canvas;
class Graphic;

// The order UI is drawn in, which is also the order presses search it in reverse: root canvases by sorting
// order (ties in hierarchy order), and inside a canvas its graphics in hierarchy order (parents before
// children, earlier siblings before later ones), later on top. Asking lays the canvases out first.
class UiDrawOrder {
public:
    // Active, enabled root canvases, bottom first.
    static std::vector<Canvas*> Canvases(const Scene& scene);
    // Active, enabled graphics of those canvases, bottom first.
    static std::vector<Graphic*> Graphics(const Scene& scene);
};

}  // namespace kv::engine::ui
