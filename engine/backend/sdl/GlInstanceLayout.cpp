/*
 * Turns a list of component counts into consecutive attribute locations over one tightly packed
 * float buffer.
 */
#include "engine/backend/sdl/GlInstanceLayout.h"

#include <cstddef>

namespace kv::engine::backend::sdl {

GlInstanceLayout::GlInstanceLayout(GLuint firstLocation, std::initializer_list<int> sizes) : first_(firstLocation), sizes_(sizes) {
    for (int size : sizes_) stride_ += size;
}

void GlInstanceLayout::Bind(GLuint buffer) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLuint location = first_;
    std::size_t offset = 0;
    for (int size : sizes_) {
        // Sizes {4, 4} from location 1 give locations 1 and 2 at byte offsets 0 and 16, with a
        // stride of 32.
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_ * sizeof(float)),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        // A divisor of 1 moves the attribute on per instance, not per vertex.
        glVertexAttribDivisor(location, 1);
        offset += static_cast<std::size_t>(size);
        ++location;
    }
}

}  // namespace kv::engine::backend::sdl
