/*
 * Builds the vertices and indices of the built-in meshes, each within half a unit of the origin on
 * every axis. Of is the way in: it limits the segment count and picks a shape, which is filled
 * into a fresh MeshGeometry and returned by value. The shapes supply positions and normals and
 * leave the winding to AddTriangle, which checks each triangle against an outward direction, so
 * the order of corners within a triangle does not matter to the caller. Flat faces get vertices of
 * their own instead of sharing them, because a vertex carries a single normal.
 */
#include "engine/backend/sdl/MeshGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace kv::engine::backend::sdl {

void MeshGeometry::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
    const glm::vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    // A negative dot product means the corners run clockwise seen from outside, and swapping two
    // of them reverses that. HexPrism lists its top and bottom corners in the same order, whose
    // cross product points along +y: the top keeps it, while the bottom, with outward (0, -1, 0),
    // has its triangles swapped.
    if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void MeshGeometry::AddFace(std::initializer_list<glm::vec3> corners, const glm::vec3& normal) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& c : corners) vertices.push_back({c, normal});
    // The fan needs a convex outline. Four corners give (0, 1, 2) and (0, 2, 3), six give four
    // triangles, and fewer than three give none.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) AddTriangle(first, first + i, first + i + 1, normal);
}

MeshGeometry MeshGeometry::Sphere(int segments) {
    MeshGeometry g;
    // Rounds 5/8 of the segments to a whole number: 8 segments give 44 / 8 = 5 rings, 48 give 244
    // / 8 = 30.
    const int rings = std::max(4, (segments * 5 + 4) / 8);
    for (int ring = 0; ring <= rings; ++ring) {
        const float phi = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        // Runs up to and including segments, so the first column is repeated at the seam. Each row
        // then holds segments + 1 vertices and the index loop can use seg + 1 without wrapping
        // round.
        for (int seg = 0; seg <= segments; ++seg) {
            const float theta = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            g.vertices.push_back({n * 0.5f, n});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring)
        for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(segments); ++seg) {
            // Vertex b lies one ring below a, as phi runs from the +y pole downwards; a + 1 and b
            // + 1 are their neighbours at the next segment.
            const std::uint32_t a = ring * row + seg, b = a + row;
            // The quad's middle points out; at the poles one of its triangles has no area and is left out.
            const glm::vec3 out = g.vertices[a].normal + g.vertices[b + 1].normal;
            if (ring > 0) g.AddTriangle(a, b, a + 1, out);
            if (ring + 1 < static_cast<std::uint32_t>(rings)) g.AddTriangle(a + 1, b, b + 1, out);
        }
    return g;
}

MeshGeometry MeshGeometry::Cylinder(int segments) {
    MeshGeometry g;
    for (int seg = 0; seg <= segments; ++seg) {
        const float theta = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        const glm::vec3 n(std::cos(theta), 0.0f, std::sin(theta));
        // Each column puts its bottom vertex at an even index and its top one right after it,
        // which is why the side loop steps by two.
        g.vertices.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n});
        g.vertices.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n});
    }
    for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(segments); ++seg) {
        const std::uint32_t a = seg * 2;
        const glm::vec3 out = g.vertices[a].normal + g.vertices[a + 2].normal;
        g.AddTriangle(a, a + 1, a + 2, out);
        g.AddTriangle(a + 2, a + 1, a + 3, out);
    }
    for (const float y : {-0.5f, 0.5f}) {
        // The rim is added again for each cap, since its normals point along y here and sideways
        // on the side. The centre is followed by segments + 1 rim vertices, so the fan's highest
        // index, centre + 1 + segments, is the last one added.
        const auto centre = static_cast<std::uint32_t>(g.vertices.size());
        const glm::vec3 n(0.0f, y > 0 ? 1.0f : -1.0f, 0.0f);
        g.vertices.push_back({{0.0f, y, 0.0f}, n});
        for (int seg = 0; seg <= segments; ++seg) {
            const float theta = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
            g.vertices.push_back({{0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, n});
        }
        for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(segments); ++seg)
            g.AddTriangle(centre, centre + 1 + seg, centre + 2 + seg, n);
    }
    return g;
}

MeshGeometry MeshGeometry::HexPrism() {
    MeshGeometry g;
    // Corner k at k x 60 degrees from +z towards +x, so corners point to +-z and flat sides face +-x.
    const auto corner = [](int k, float y) {
        const float a = glm::radians(60.0f * static_cast<float>(k));
        return glm::vec3(0.5f * std::sin(a), y, 0.5f * std::cos(a));
    };
    for (int k = 0; k < 6; ++k) {
        // The normal points midway between the side's two corners: for k = 0 they are at 0 and 60
        // degrees and the normal at 30. For k = 5 the second corner comes out at 360 degrees, the
        // place of corner 0.
        const float mid = glm::radians(60.0f * static_cast<float>(k) + 30.0f);
        const glm::vec3 n(std::sin(mid), 0.0f, std::cos(mid));
        g.AddFace({corner(k, -0.5f), corner(k + 1, -0.5f), corner(k + 1, 0.5f), corner(k, 0.5f)}, n);
    }
    g.AddFace({corner(0, 0.5f), corner(1, 0.5f), corner(2, 0.5f), corner(3, 0.5f), corner(4, 0.5f), corner(5, 0.5f)}, {0, 1, 0});
    g.AddFace({corner(0, -0.5f), corner(1, -0.5f), corner(2, -0.5f), corner(3, -0.5f), corner(4, -0.5f), corner(5, -0.5f)},
              {0, -1, 0});
    return g;
}

MeshGeometry MeshGeometry::Box() {
    MeshGeometry g;
    const float h = 0.5f;
    g.AddFace({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    g.AddFace({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}, {-1, 0, 0});
    g.AddFace({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
    g.AddFace({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    g.AddFace({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    g.AddFace({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
    return g;
}

// The open kinds are the ones listed, so a kind added to the enum counts as closed until it is
// named here.
bool MeshGeometry::Closed(render::MeshKind kind) { return kind != render::MeshKind::Plane && kind != render::MeshKind::Quad; }

bool MeshGeometry::Round(render::MeshKind kind) { return kind == render::MeshKind::Sphere || kind == render::MeshKind::Cylinder; }

MeshGeometry MeshGeometry::Of(render::MeshKind kind, int segments) {
    // The builders do not check the count themselves: 0 becomes 8 here, and 1000 becomes 48.
    segments = std::clamp(segments, kMinSegments, kMaxSegments);
    switch (kind) {
        case render::MeshKind::Sphere: return Sphere(segments);
        case render::MeshKind::Cylinder: return Cylinder(segments);
        case render::MeshKind::HexPrism: return HexPrism();
        case render::MeshKind::Box: return Box();
        case render::MeshKind::Plane: {
            MeshGeometry g;
            g.AddFace({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}, {0, 1, 0});
            return g;
        }
        case render::MeshKind::Quad: {
            MeshGeometry g;
            g.AddFace({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {0, 0, -1});
            return g;
        }
    }
    // Reached only by a value that is none of the kinds above, which then gets a box.
    return Box();
}

}  // namespace kv::engine::backend::sdl
