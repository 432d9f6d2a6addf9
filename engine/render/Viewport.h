#pragma once
#include <glm/glm.hpp>

namespace kv::engine::render {

// Where the picture sits on a drawing surface, in whole pixels from the surface's bottom-left corner. A
// game made for one shape (a portrait phone) keeps that shape in any window: the picture is scaled to the
// largest size that fits and centred, and the bars beside or above it show nothing.
struct Viewport {
    int x = 0, y = 0;
    int width = 1, height = 1;

    // The whole surface.
    static Viewport Whole(const glm::ivec2& surface);
    // The largest rect of the shape's proportions inside the surface, centred (at least one pixel each way).
    static Viewport Letterbox(const glm::ivec2& surface, const glm::ivec2& shape);

    glm::ivec2 origin() const { return {x, y}; }
    glm::ivec2 size() const { return {width, height}; }
    // A surface point in picture pixels (outside the picture it is out of range).
    glm::vec2 FromSurface(const glm::vec2& p) const { return p - glm::vec2(x, y); }
    // Whether a surface point falls on the picture.
    bool Contains(const glm::vec2& p) const {
        return p.x >= static_cast<float>(x) && p.y >= static_cast<float>(y) && p.x < static_cast<float>(x + width) &&
               p.y < static_cast<float>(y + height);
    }
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

}  // namespace kv::engine::render
