#pragma once
#include <initializer_list>
#include <vector>

#include "engine/backend/sdl/GlHeaders.h"

namespace kv::engine::backend::sdl {

// Float attributes that advance once per instance rather than per vertex, interleaved in one buffer:
// component counts in location order from a first location. A matrix takes one location per column.
class GlInstanceLayout {
public:
    GlInstanceLayout(GLuint firstLocation, std::initializer_list<int> sizes);

    // Floats per instance.
    int stride() const { return stride_; }
    // Points the bound vertex array's instance attributes at the buffer.
    void Bind(GLuint buffer) const;

private:
    GLuint first_;
    std::vector<int> sizes_;
    int stride_ = 0;
};

}  // namespace kv::engine::backend::sdl
