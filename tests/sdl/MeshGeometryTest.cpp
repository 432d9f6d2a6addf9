#include <gtest/gtest.h>

#include <cmath>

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
