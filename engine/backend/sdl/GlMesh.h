#pragma once
#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/MeshGeometry.h"

namespace kv::engine::backend::sdl {

// A mesh on the GPU: positions at attribute 0, normals at attribute 1, indexed triangles.
class GlMesh {
public:
    explicit GlMesh(const MeshGeometry& geometry);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Draws it with the bound program.
    void Draw() const;

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace kv::engine::backend::sdl
