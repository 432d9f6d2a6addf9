#include "engine/ui/UiDrawOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace kv::engine::ui {
namespace {
void FindCanvases(const GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    if (auto* c = object.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // canvases inside it are part of it
    }
    for (const auto& child : object.children()) FindCanvases(*child, out);
}

void CollectGraphics(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    for (auto* g : object.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (const auto& child : object.children()) CollectGraphics(*child, out);
}
}  // namespace

std::vector<Canvas*> UiDrawOrder::Canvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (const auto& root : scene.roots()) FindCanvases(*root, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (auto* c : out) c->UpdateLayout();
    return out;
}

std::vector<Graphic*> UiDrawOrder::Graphics(const Scene& scene) {
    std::vector<Graphic*> out;
    for (auto* c : Canvases(scene)) CollectGraphics(c->gameObject(), out);
    return out;
}

}  // namespace kv::engine::ui
