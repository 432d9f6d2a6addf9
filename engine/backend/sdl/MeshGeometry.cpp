#include "engine/backend/sdl/MeshGeometry.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace kv::engine::backend::sdl {
namespace {
constexpr int kRoundSegments = 40;  // around the sphere and the cylinder
constexpr int kSphereRings = 20;
}  // namespace

void MeshGeometry::AddFace(std::initializer_list<glm::vec3> corners, const glm::vec3& normal) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& c : corners) vertices.push_back({c, normal});
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
}

MeshGeometry MeshGeometry::Sphere() {
    MeshGeometry g;
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const float phi = glm::pi<float>() * static_cast<float>(ring) / kSphereRings;
        for (int seg = 0; seg <= kRoundSegments; ++seg) {
            const float theta = glm::two_pi<float>() * static_cast<float>(seg) / kRoundSegments;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            g.vertices.push_back({n * 0.5f, n});
        }
    }
    const auto row = static_cast<std::uint32_t>(kRoundSegments + 1);
    for (std::uint32_t ring = 0; ring < kSphereRings; ++ring)
        for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(kRoundSegments); ++seg) {
            const std::uint32_t a = ring * row + seg, b = a + row;
            g.indices.insert(g.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return g;
}

MeshGeometry MeshGeometry::Cylinder() {
    MeshGeometry g;
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
        const float theta = glm::two_pi<float>() * static_cast<float>(seg) / kRoundSegments;
        const glm::vec3 n(std::cos(theta), 0.0f, std::sin(theta));
        g.vertices.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n});
        g.vertices.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n});
    }
    for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(kRoundSegments); ++seg) {
        const std::uint32_t a = seg * 2;
        g.indices.insert(g.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    for (const float y : {-0.5f, 0.5f}) {
        const auto centre = static_cast<std::uint32_t>(g.vertices.size());
        const glm::vec3 n(0.0f, y > 0 ? 1.0f : -1.0f, 0.0f);
        g.vertices.push_back({{0.0f, y, 0.0f}, n});
        for (int seg = 0; seg <= kRoundSegments; ++seg) {
            const float theta = glm::two_pi<float>() * static_cast<float>(seg) / kRoundSegments;
            g.vertices.push_back({{0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, n});
        }
        for (std::uint32_t seg = 0; seg < static_cast<std::uint32_t>(kRoundSegments); ++seg)
            g.indices.insert(g.indices.end(), {centre, centre + 1 + seg, centre + 2 + seg});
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

MeshGeometry MeshGeometry::Of(render::MeshKind kind) {
    switch (kind) {
        case render::MeshKind::Sphere: return Sphere();
        case render::MeshKind::Cylinder: return Cylinder();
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
    return Box();
}

}  // namespace kv::engine::backend::sdl
