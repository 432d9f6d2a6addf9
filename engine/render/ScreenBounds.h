#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace kv::engine::render {

// A box of screen pixels from the bottom-left corner: x from lo.x to hi.x, y from lo.y to hi.y. Empty when
// it holds no point (as it starts).
struct ScreenBox {
    glm::vec2 lo{1e30f}, hi{-1e30f};

    static ScreenBox Whole(const glm::ivec2& screen) { return {glm::vec2(0.0f), glm::vec2(screen)}; }
    bool empty() const { return !(lo.x < hi.x && lo.y < hi.y); }
    void Add(const glm::vec2& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void Add(const ScreenBox& b) {
        if (b.empty()) return;
        lo = glm::min(lo, b.lo);
        hi = glm::max(hi, b.hi);
    }
    bool Overlaps(const ScreenBox& b) const {
        return !empty() && !b.empty() && lo.x < b.hi.x && b.lo.x < hi.x && lo.y < b.hi.y && b.lo.y < hi.y;
    }
    ScreenBox Grown(float by) const { return empty() ? *this : ScreenBox{lo - by, hi + by}; }
};

// The screen pixels each item of a frame can touch, as its backend draws it, erring only on the large side:
// the extent of a mesh's unit box, a sprite's quad, a line's points and a particle's spot with their widths,
// room for a text's every line and character, and a few pixels more for soft edges and whole-pixel
// placing. None when it cannot be told, as for something reaching behind the eye: take the whole screen.
class ScreenBounds {
public:
    explicit ScreenBounds(const RenderFrame& frame);

    std::optional<ScreenBox> Of(const MeshDraw& mesh) const;
    std::optional<ScreenBox> Of(const SpriteDraw& sprite) const;
    std::optional<ScreenBox> Of(const LineDraw& line) const;
    std::optional<ScreenBox> Of(const ParticleSystemDraw& system) const;
    std::optional<ScreenBox> Of(const TextDraw& text) const;
    // A UI item needs no camera.
    static std::optional<ScreenBox> Of(const UiDraw& item);

    // Pixels added around an item for its soft edge and for the rounding of its corners to whole pixels.
    static constexpr float kEdge = 3.0f;

private:
    // Widens the box by the screen point of a clip-space point, false when it lies behind the eye.
    bool AddClip(const glm::vec4& clip, ScreenBox& box) const;
    // By the corners of a box, half its size each way, whose local space goes to clip space so.
    bool AddBox(const glm::mat4& toClip, const glm::vec3& half, ScreenBox& box) const;
    // By a world box around a point, a half size each way.
    bool AddCube(const glm::vec3& centre, float half, ScreenBox& box) const;

    glm::ivec2 screen_;
    std::optional<glm::mat4> viewProjection_;
    glm::vec3 right_{1, 0, 0}, up_{0, 1, 0};
    float near_ = 0.0f;
};

}  // namespace kv::engine::render
