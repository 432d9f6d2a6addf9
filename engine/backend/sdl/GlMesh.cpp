/*
 * Uploads a mesh's vertices and indices once, and records them with the per-instance attributes in
 * a vertex array, so drawing only has to bind that array. Construction, drawing and destruction
 * all need a current GL context.
 */
#include "engine/backend/sdl/GlMesh.h"

#include <cstddef>

namespace kv::engine::backend::sdl {

GlMesh::GlMesh(const MeshGeometry& geometry, GLuint instanceBuffer, const GlInstanceLayout& instances)
    : count_(static_cast<GLsizei>(geometry.indices.size())) {
    using Vertex = MeshGeometry::Vertex;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(Vertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while vao_ is bound and stay in
    // place until it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    // This rebinds GL_ARRAY_BUFFER, which is harmless as attributes 0 and 1 have already captured
    // vbo_. The layout's first location must be 2 or higher, or it would overwrite them.
    instances.Bind(instanceBuffer);
    glBindVertexArray(0);
}

// The instance buffer is not deleted, as it belongs to the caller.
GlMesh::~GlMesh() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlMesh::Draw(GLsizei instances) const {
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, instances);
    glBindVertexArray(0);
}

}  // namespace kv::engine::backend::sdl
