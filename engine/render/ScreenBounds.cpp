#include "engine/render/ScreenBounds.h"

#include <algorithm>
#include <cstddef>

namespace kv::engine::render {
namespace {
// More than any character of the UI's font is wide, and a line tall, for its size: room for a text's lines
// wherever its alignment puts them.
constexpr float kCharWidth = 1.1f, kLineHeight = 1.5f;

// The most characters a line of the text can hold, and the most lines it can break into (at a line break
// or between words), counting bytes, which is at least as many as characters.
glm::vec2 TextExtent(const std::string& text) {
    std::size_t lines = 1, longest = 0, run = 0;
    for (char c : text) {
        if (c == '\n' || c == ' ') ++lines;
        run = c == '\n' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return {static_cast<float>(longest) * kCharWidth, static_cast<float>(lines) * kLineHeight};
}
}  // namespace

ScreenBounds::ScreenBounds(const RenderFrame& frame) : screen_(frame.screenWidth, frame.screenHeight) {
    if (frame.camera) {
        viewProjection_ = frame.camera->projection * frame.camera->view;
        right_ = frame.camera->right();
        up_ = frame.camera->up();
        near_ = frame.camera->nearPlane;
    }
}

bool ScreenBounds::AddClip(const glm::vec4& clip, ScreenBox& box) const {
    // Behind the eye, or so close that its projection runs off: the screen can hold it anywhere.
    if (!(clip.w > 0.5f * near_)) return false;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    box.Add((ndc * 0.5f + 0.5f) * glm::vec2(screen_));
    return true;
}

bool ScreenBounds::AddBox(const glm::mat4& toClip, const glm::vec3& half, ScreenBox& box) const {
    // The corners from the middle and the three half edges in clip space: a box seen in perspective.
    const glm::vec4 x = toClip[0] * half.x, y = toClip[1] * half.y, z = toClip[2] * half.z;
    for (const glm::vec4& a : {toClip[3] - x, toClip[3] + x})
        for (const glm::vec4& b : {a - y, a + y})
            for (const glm::vec4& c : {b - z, b + z})
                if (!AddClip(c, box)) return false;
    return true;
}

bool ScreenBounds::AddCube(const glm::vec3& centre, float half, ScreenBox& box) const {
    glm::mat4 toClip = *viewProjection_;
    toClip[3] = *viewProjection_ * glm::vec4(centre, 1.0f);
    return AddBox(toClip, glm::vec3(half), box);
}

std::optional<ScreenBox> ScreenBounds::Of(const MeshDraw& mesh) const {
    if (!viewProjection_) return ScreenBox{};
    ScreenBox box;
    if (!AddBox(*viewProjection_ * mesh.world, glm::vec3(0.5f), box)) return std::nullopt;
    return box.Grown(kEdge);
}

std::optional<ScreenBox> ScreenBounds::Of(const SpriteDraw& sprite) const {
    if (!viewProjection_) return ScreenBox{};
    ScreenBox box;
    if (!AddBox(*viewProjection_ * sprite.world, glm::vec3(sprite.size * 0.5f, 0.0f), box)) return std::nullopt;
    return box.Grown(kEdge);
}

std::optional<ScreenBox> ScreenBounds::Of(const LineDraw& line) const {
    if (!viewProjection_) return ScreenBox{};
    ScreenBox box;
    const float width = std::max(line.startWidth, line.endWidth);
    for (const auto& p : line.points)
        if (!AddCube(p, width, box)) return std::nullopt;
    return box.Grown(kEdge);
}

std::optional<ScreenBox> ScreenBounds::Of(const ParticleSystemDraw& system) const {
    if (!viewProjection_) return ScreenBox{};
    ScreenBox box;
    // Each spot is a square facing the eye, in the screen's own plane: its corners are its whole extent.
    const glm::vec4 right = *viewProjection_ * glm::vec4(right_, 0.0f), up = *viewProjection_ * glm::vec4(up_, 0.0f);
    for (const auto& p : system.particles) {
        if (p.color.a <= 0.0f) continue;  // not drawn
        const glm::vec4 centre = *viewProjection_ * glm::vec4(p.position, 1.0f);
        const float half = p.size * 0.5f;
        for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)})
            if (!AddClip(centre + right * (half * c.x) + up * (half * c.y), box)) return std::nullopt;
    }
    return box.Grown(kEdge);
}

std::optional<ScreenBox> ScreenBounds::Of(const TextDraw& text) const {
    if (!viewProjection_) return ScreenBox{};
    ScreenBox box;
    if (!AddBox(*viewProjection_ * text.world, glm::vec3(TextExtent(text.text) * text.size, 0.0f), box)) return std::nullopt;
    return box.Grown(kEdge);
}

std::optional<ScreenBox> ScreenBounds::Of(const UiDraw& item) {
    ScreenBox box;
    for (const auto& c : item.corners) box.Add(c);
    if (item.kind == UiDraw::Kind::Text) {
        // A word wider than the box stays whole and lines stack past it, with a caret after the last.
        const glm::vec2 room = (TextExtent(item.text) + glm::vec2(1.0f, 0.0f)) * item.fontSize;
        box = ScreenBox{box.lo - room, box.hi + room};
    }
    return box.Grown(kEdge);
}

}  // namespace kv::engine::render
