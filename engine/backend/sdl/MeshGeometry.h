#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshKind.h"

namespace kv::engine::backend::sdl {

// The triangles of a built-in mesh in its local space (shapes and sizes as render::MeshKind describes),
// with outward normals: smooth on the sphere and the cylinder's side, flat on every other face. Every
// triangle winds anticlockwise seen from outside (its corners' cross product points out), so the closed
// meshes can be drawn with their back faces culled.
class MeshGeometry {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };

    // Segments around the round meshes: the fewest and the most drawn. The sphere has about 5/8 as many
    // rings as segments; the other meshes have no detail to choose.
    static constexpr int kMinSegments = 8, kMaxSegments = 48;

    static MeshGeometry Of(render::MeshKind kind, int segments = kMaxSegments);
    // Whether the mesh encloses a volume, so its inside is never seen.
    static bool Closed(render::MeshKind kind);
    // Whether the kind's triangle count depends on the segments asked for.
    static bool Round(render::MeshKind kind);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles

private:
    // A flat polygon face given in order around its edge, fanned from its first corner.
    void AddFace(std::initializer_list<glm::vec3> corners, const glm::vec3& normal);
    // A triangle of existing vertices, turned if needed so it winds anticlockwise around `outward`.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward);
    static MeshGeometry Sphere(int segments);
    static MeshGeometry Cylinder(int segments);
    static MeshGeometry HexPrism();
    static MeshGeometry Box();
};

}  // namespace kv::engine::backend::sdl
