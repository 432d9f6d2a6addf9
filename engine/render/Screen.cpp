/*
 * Keeps both sides at one pixel or more, so `aspect()` never divides by zero, and looks up a
 * scene's size as a copy.
 */
#include "engine/render/Screen.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace kv::engine::render {

void Screen::SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
}

Screen Screen::Of(const Scene& scene) {
    if (const auto* rs = scene.GetSystem<RenderSystem>()) return rs->screen();
    return Screen{};
}

}  // namespace kv::engine::render
