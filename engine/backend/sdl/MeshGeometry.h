#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshKind.h"

namespace kv::engine::backend::sdl {

// The triangles of a built-in mesh in its local space (shapes and sizes as render::MeshKind describes),
// with outward normals: smooth on the sphere and the cylinder's side, flat on every other face.
class MeshGeometry {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };

    static MeshGeometry Of(render::MeshKind kind);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles

private:
    // A flat polygon face given in order around its edge, fanned from its first corner.
    void AddFace(std::initializer_list<glm::vec3> corners, const glm::vec3& normal);
    static MeshGeometry Sphere();
    static MeshGeometry Cylinder();
    static MeshGeometry HexPrism();
    static MeshGeometry Box();
};

}  // namespace kv::engine::backend::sdl
