#include "engine/ui/UiDrawOrder.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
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

// Where the walk above would meet the canvas, as sibling places from the root down; none when the walk
// would not report it (disabled, not its object's first canvas, inactive, on its way out, inside an
// enabled canvas, or not under a root of the scene).
std::optional<std::vector<std::size_t>> PlaceOf(const Scene& scene, const Canvas& canvas) {
    const GameObject& object = canvas.gameObject();
    if (!canvas.enabled() || !object.activeInHierarchy() || object.GetComponent<Canvas>() != &canvas) return std::nullopt;
    std::vector<std::size_t> place;
    for (const GameObject* g = &object; g; g = g->parent()) {
        if (g->IsDestroyPending()) return std::nullopt;
        if (g != &object)
            if (const auto* outer = g->GetComponent<Canvas>(); outer && outer->enabled()) return std::nullopt;
        const auto& siblings = g->parent() ? g->parent()->children() : scene.roots();
        const auto it = std::find_if(siblings.begin(), siblings.end(), [g](const auto& s) { return s.get() == g; });
        if (it == siblings.end()) return std::nullopt;
        place.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    std::reverse(place.begin(), place.end());
    return place;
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
    if (auto* registry = scene.GetSystem<CanvasRegistry>()) {
        // The canvases the walk would find, in the order it would find them, without visiting every object.
        std::vector<std::pair<std::vector<std::size_t>, Canvas*>> found;
        for (Canvas* c : registry->Live())
            if (auto place = PlaceOf(scene, *c)) found.emplace_back(std::move(*place), c);
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& f : found) out.push_back(f.second);
    } else {
        for (const auto& root : scene.roots()) FindCanvases(*root, out);
    }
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
