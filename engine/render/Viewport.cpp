/*
 * Places the picture on a surface, treating surface sides below one pixel as one.
 */
#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace kv::engine::render {

Viewport Viewport::Whole(const glm::ivec2& surface) { return {0, 0, std::max(surface.x, 1), std::max(surface.y, 1)}; }

Viewport Viewport::Letterbox(const glm::ivec2& surface, const glm::ivec2& shape) {
    const Viewport whole = Whole(surface);
    if (shape.x <= 0 || shape.y <= 0) return whole;
    // The tighter side sets the scale: a 540x960 shape on 1920x1080 gets min(3.56, 1.125), so
    // 608x1080 at x 656, y 0.
    const double scale = std::min(static_cast<double>(whole.width) / shape.x, static_cast<double>(whole.height) / shape.y);
    const int w = std::clamp(static_cast<int>(std::lround(shape.x * scale)), 1, whole.width);
    const int h = std::clamp(static_cast<int>(std::lround(shape.y * scale)), 1, whole.height);
    return {(whole.width - w) / 2, (whole.height - h) / 2, w, h};
}

}  // namespace kv::engine::render
