#pragma once
#include <glm/vec2.hpp>

namespace kv::engine::ui {

// An axis-aligned rectangle: corner (x, y) with width and height going right and up.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and bottom edges belong to the rect, right and top ones to its neighbours.
    bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace kv::engine::ui
