#pragma once
#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlInstanceLayout.h"
#include "engine/backend/sdl/MeshGeometry.h"

namespace kv::engine::backend::sdl {

// A mesh on the GPU: positions at attribute 0, normals at attribute 1, indexed triangles, and the
// per-instance attributes of a layout read from an instance buffer the caller fills.
class GlMesh {
public:
    GlMesh(const MeshGeometry& geometry, GLuint instanceBuffer, const GlInstanceLayout& instances);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws that many instances with the bound program.
    void Draw(GLsizei instances) const;

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace kv::engine::backend::sdl
