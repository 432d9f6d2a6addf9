/*
 * Keeps handles to canvases in joining order, ignores a repeated join, and drops emptied handles
 * each time the list is asked for.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace kv::engine::ui {

void CanvasRegistry::Add(Canvas& canvas) {
    for (const auto& h : canvases_)
        if (h.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> CanvasRegistry::Live() {
    // Goes first, so that no null pointer is collected below.
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (const auto& h : canvases_) out.push_back(h.get());
    return out;
}

}  // namespace kv::engine::ui
