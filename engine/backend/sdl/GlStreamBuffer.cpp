/*
 * Streams interleaved floats into one vertex buffer and draws them. The constructor records the
 * attribute layout in the vertex array, so Upload only has to replace the buffer's contents and
 * DrawRange only has to bind the array. DrawRange draws whatever the last non-empty Upload left
 * there.
 */
#include "engine/backend/sdl/GlStreamBuffer.h"

namespace kv::engine::backend::sdl {

GlStreamBuffer::GlStreamBuffer(std::initializer_list<int> attributeSizes) {
    // The full stride is needed before the first attribute is described: sizes {3, 2} give 5
    // floats, or 20 bytes, with the second attribute at byte 12.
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
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlStreamBuffer::Draw(const std::vector<float>& data, GLenum mode) {
    Upload(data);
    // The division drops an incomplete vertex at the end.
    DrawRange(mode, 0, data.size() / static_cast<std::size_t>(stride_));
}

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

}  // namespace kv::engine::backend::sdl
