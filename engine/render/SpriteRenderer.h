#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"

namespace kv::engine::render {

// A flat picture in the world (a crosshair, a marker): a sprite id the backend resolves, a size in local
// units, and a colour multiplied with its material's tint. It faces -z in its local space.
class SpriteRenderer final : public ComponentT<SpriteRenderer, Renderer> {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& size) { size_ = size; }
    // Drawn over the 3D world, never hidden by what stands in front of it (a crosshair over the pieces).
    bool overlay() const { return overlay_; }
    void SetOverlay(bool on) { overlay_ = on; }

private:
    std::string sprite_;
    Color color_ = Color::White();
    glm::vec2 size_{1.0f};
    bool overlay_ = false;
};

}  // namespace kv::engine::render
