#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/backend/sdl/GlHeaders.h"

namespace kv::engine::backend::sdl {

// Vertices written anew for every draw (lines, particles, UI quads): one vertex array over one buffer of
// interleaved float attributes, given as component counts in attribute-location order.
class GlStreamBuffer {
public:
    explicit GlStreamBuffer(std::initializer_list<int> attributeSizes) : GlStreamBuffer(std::vector<int>(attributeSizes)) {}
    explicit GlStreamBuffer(const std::vector<int>& attributeSizes);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Floats per vertex.
    int stride() const { return stride_; }
    // Uploads whole vertices from data and draws them with the bound program.
    void Draw(const std::vector<float>& data, GLenum mode);
    // Or uploads them once, then draws runs of them (first and count in vertices).
    void Upload(const std::vector<float>& data);
    void DrawRange(GLenum mode, std::size_t first, std::size_t count);
    // Draws the uploaded vertices as quads, four a quad (corners in the order kQuadTriangles takes them),
    // each vertex shaded once: a software rasterizer draws many small shapes this way at a fraction of
    // what one instanced draw of them costs it, which sets each instance up as a draw of its own.
    void DrawQuads(std::size_t quads);

private:
    GLuint vao_ = 0, vbo_ = 0, quadIndices_ = 0;
    std::size_t indexedQuads_ = 0;
    int stride_ = 0;
};

}  // namespace kv::engine::backend::sdl
