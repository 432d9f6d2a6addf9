#pragma once
#include <array>
#include <iosfwd>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace kv::bench {

// What one frame of the game shows, reduced to screen pixels: the balls as discs, the links and lines as
// strips, the other solids, sprites and particles as quads, the UI as quads (texts by the area of their
// glyph boxes). The floor program draws exactly this, the cheapest way, to measure what the same picture
// costs at the least. Written and read as plain text lines.
struct FrameContent {
    struct Disc {
        glm::vec2 centre;
        float radius;
        glm::vec4 color;
    };
    struct Quad {
        std::array<glm::vec2, 4> corners;  // around the edge
        glm::vec4 color;
        bool textured = false;  // a text's glyphs: sampled from a texture
    };

    glm::ivec2 screen{0};
    glm::vec4 background{0, 0, 0, 1};
    std::vector<Disc> balls;
    std::vector<Quad> links;   // the cylinders between pieces, seen side on
    std::vector<Quad> solids;  // boxes, prisms, planes: their outline on screen
    std::vector<Quad> world;   // sprites, particles, line segments and 3D texts
    std::vector<Quad> ui;

    static FrameContent Of(const engine::render::RenderFrame& frame);
    void Write(std::ostream& out) const;
    // Throws std::runtime_error on a line it cannot read.
    static FrameContent Read(std::istream& in);
};

}  // namespace kv::bench
