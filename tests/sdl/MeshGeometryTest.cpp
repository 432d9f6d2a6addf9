#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/backend/sdl/MeshGeometry.h"

using namespace kv::engine::backend::sdl;
using kv::engine::render::MeshKind;

TEST(MeshGeometry, EveryMeshFitsItsUnitSizeWithNormalsPointingOut) {
    struct Case {
        MeshKind kind;
        glm::vec3 extent;  // half size along x, y, z
    };
    const Case cases[] = {
        {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},   {MeshKind::Cylinder, {0.5f, 0.5f, 0.5f}},
        {MeshKind::HexPrism, {0.433f, 0.5f, 0.5f}}, {MeshKind::Box, {0.5f, 0.5f, 0.5f}},
        {MeshKind::Plane, {0.5f, 0.0f, 0.5f}},    {MeshKind::Quad, {0.5f, 0.5f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MeshGeometry g = MeshGeometry::Of(c.kind);
        ASSERT_FALSE(g.indices.empty());
        ASSERT_EQ(g.indices.size() % 3, 0u);
        glm::vec3 max(0.0f);
        for (const auto& v : g.vertices) {
            max = glm::max(max, glm::abs(v.position));
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
            // Closed shapes around the origin: a normal never points back towards the centre.
            if (c.kind != MeshKind::Plane && c.kind != MeshKind::Quad) {
                EXPECT_GE(glm::dot(v.normal, v.position), 0.0f);
            }
        }
        EXPECT_NEAR(max.x, c.extent.x, 1e-3f);
        EXPECT_NEAR(max.y, c.extent.y, 1e-3f);
        EXPECT_NEAR(max.z, c.extent.z, 1e-3f);
        for (auto i : g.indices) EXPECT_LT(i, g.vertices.size());
    }
    // Flat faces face where the mesh says: the plane up, the quad towards a viewer looking along +z.
    EXPECT_EQ(MeshGeometry::Of(MeshKind::Plane).vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(MeshGeometry::Of(MeshKind::Quad).vertices[0].normal, glm::vec3(0, 0, -1));
}

// Culling drops triangles by their winding, so every triangle of every mesh, at every detail, must wind
// anticlockwise seen from outside: its corners' cross product agrees with the normals it is lit by.
TEST(MeshGeometry, EveryTriangleWindsAnticlockwiseSeenFromOutside) {
    for (const MeshKind kind : {MeshKind::Sphere, MeshKind::Cylinder, MeshKind::HexPrism, MeshKind::Box, MeshKind::Plane, MeshKind::Quad})
        for (const int segments : {MeshGeometry::kMinSegments, 13, MeshGeometry::kMaxSegments}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " at " + std::to_string(segments) + " segments");
            const MeshGeometry g = MeshGeometry::Of(kind, segments);
            int wrong = 0, flat = 0;
            for (std::size_t i = 0; i < g.indices.size(); i += 3) {
                const auto& a = g.vertices[g.indices[i]];
                const auto& b = g.vertices[g.indices[i + 1]];
                const auto& c = g.vertices[g.indices[i + 2]];
                const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
                if (glm::length(cross) < 1e-7f) ++flat;
                else if (glm::dot(cross, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(flat, 0) << "no triangle without area";
        }
}

TEST(MeshGeometry, RoundMeshesHaveTheDetailAskedWithinTheirLimits) {
    const auto triangles = [](MeshKind kind, int segments) { return MeshGeometry::Of(kind, segments).indices.size() / 3; };
    // A cylinder of n segments: two triangles a side and one a segment on each cap.
    EXPECT_EQ(triangles(MeshKind::Cylinder, 16), 16u * 4u);
    EXPECT_EQ(triangles(MeshKind::Cylinder, 2), triangles(MeshKind::Cylinder, MeshGeometry::kMinSegments));
    EXPECT_EQ(triangles(MeshKind::Cylinder, 500), triangles(MeshKind::Cylinder, MeshGeometry::kMaxSegments));
    // A sphere of 16 segments has 10 rings: two triangles a quad, one at each pole.
    EXPECT_EQ(triangles(MeshKind::Sphere, 16), 16u * (2u * 10u - 2u));
    EXPECT_EQ(triangles(MeshKind::Box, 8), triangles(MeshKind::Box, 48));
    EXPECT_TRUE(MeshGeometry::Round(MeshKind::Sphere));
    EXPECT_FALSE(MeshGeometry::Round(MeshKind::Box));
    EXPECT_TRUE(MeshGeometry::Closed(MeshKind::HexPrism));
    EXPECT_FALSE(MeshGeometry::Closed(MeshKind::Plane));
}

TEST(MeshGeometry, TheHexPrismHasCornersTowardsZAndFlatSidesTowardsX) {
    const MeshGeometry g = MeshGeometry::Of(MeshKind::HexPrism);
    bool cornerOnZ = false, sideFacesX = false;
    for (const auto& v : g.vertices) {
        if (std::fabs(v.position.x) < 1e-5f && std::fabs(v.position.z - 0.5f) < 1e-5f) cornerOnZ = true;
        if (glm::length(v.normal - glm::vec3(1, 0, 0)) < 1e-5f) sideFacesX = true;
    }
    EXPECT_TRUE(cornerOnZ);
    EXPECT_TRUE(sideFacesX);
}
