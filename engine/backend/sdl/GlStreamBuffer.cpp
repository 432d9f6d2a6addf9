/*
 * Streams interleaved float vertices to GL through one vertex array and one vertex buffer. Upload
 * replaces the contents, after which DrawRange or DrawQuads can draw from them repeatedly; Draw
 * does both steps for a single batch. The index buffer for quads is made on first need and kept.
 */
#include "engine/backend/sdl/GlStreamBuffer.h"

#include <algorithm>
#include <iterator>

#include "engine/backend/sdl/QuadVertices.h"

namespace kv::engine::backend::sdl {

// Sizes are floats per attribute, at locations 0, 1 and so on: {3, 2} gives a stride of 20 bytes
// with location 1 at byte 12.
GlStreamBuffer::GlStreamBuffer(const std::vector<int>& attributeSizes) {
    for (int size : attributeSizes) stride_ += size;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    GLuint location = 0;
    std::size_t offset = 0;
    for (int size : attributeSizes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_ * sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(size);
        ++location;
    }
    glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &quadIndices_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// The vertex count follows from the stride: 30 floats at 5 per vertex make 6.
void GlStreamBuffer::Draw(const std::vector<float>& data, GLenum mode) {
    Upload(data);
    DrawRange(mode, 0, data.size() / static_cast<std::size_t>(stride_));
}

// Empty data leaves the previous contents in place.
void GlStreamBuffer::Upload(const std::vector<float>& data) {
    if (data.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each time, so the driver never waits for the previous draw to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
}

void GlStreamBuffer::DrawRange(GLenum mode, std::size_t first, std::size_t count) {
    if (count == 0) return;
    glBindVertexArray(vao_);
    glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

// Expects four uploaded vertices per quad, starting at vertex 0.
void GlStreamBuffer::DrawQuads(std::size_t quads) {
    if (quads == 0) return;
    glBindVertexArray(vao_);
    if (quads > indexedQuads_) {
        // The indices only ever grow, to the most quads drawn at once.
        indexedQuads_ = std::max(quads, 2 * indexedQuads_);
        std::vector<GLuint> indices;
        indices.reserve(indexedQuads_ * std::size(kQuadTriangles));
        // Quad 2 refers to vertices from 8 on.
        for (std::size_t q = 0; q < indexedQuads_; ++q)
            for (std::size_t k : kQuadTriangles) indices.push_back(static_cast<GLuint>(4 * q + k));
        if (!quadIndices_) glGenBuffers(1, &quadIndices_);
        // The vertex array remembers this binding, so it must be bound here, and later calls need
        // no rebinding.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * std::size(kQuadTriangles)), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace kv::engine::backend::sdl
