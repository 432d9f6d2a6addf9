#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/ImpostorVertices.h"

namespace {

using kv::engine::backend::sdl::ImpostorVertices;

// The eye at z = -10 looking along +z at the origin, 960 pixels of 60 degrees high.
ImpostorVertices::View Camera(const glm::vec3& toLight) {
    ImpostorVertices::View view;
    view.eye = {0, 0, -10};
    view.forward = {0, 0, 1};
    view.viewProjection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 100.0f) *
                          glm::lookAt(view.eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    view.pixelScale = 2.0f * std::tan(glm::radians(30.0f)) / 960.0f;
    view.toLight = toLight;
    return view;
}

ImpostorVertices::Shape Rod(const glm::vec3& axis) {
    return {{0, 0, 0, 0.04f}, glm::vec4(axis, 0.0f), {1, 0, 0, 1}, {0.5f, 0, 0, 1}, {0, 0, 0, 0}};
}

// A link is lit as the ray-traced rod is across its middle: the face towards the eye in the middle of the
// strip, the side at its edges, and the strip reaches past the outline by the soft edge's margin.
TEST(ImpostorVertices, ALinkIsLitAcrossItsWidthAsTheRodIs) {
    // Light from the eye: the face is lit full, the side not at all.
    const ImpostorVertices corners(Camera({0, 0, -1}));
    std::vector<float> out;
    ASSERT_TRUE(corners.Link(Rod({0.1f, 0, 0}), out));
    ASSERT_EQ(out.size(), 4u * ImpostorVertices::kLinkFloats);
    const float pixel = 10.0f * 2.0f * std::tan(glm::radians(30.0f)) / 960.0f;
    for (int k = 0; k < 4; ++k) {
        const float* v = &out[static_cast<std::size_t>(k * ImpostorVertices::kLinkFloats)];
        const float across = v[4];
        EXPECT_NEAR(std::fabs(across), (0.04f * 1.05f + ImpostorVertices::kMargin * pixel) / 0.04f, 1e-3f) << "corner " << k;
        EXPECT_NEAR(v[5], 0.0f, 1e-5f) << "the light along the side";
        EXPECT_NEAR(v[6], 1.0f, 1e-5f) << "the light along the face";
    }
    // The two long edges lie on either side of the axis.
    EXPECT_LT(out[4] * out[4 + 2 * ImpostorVertices::kLinkFloats], 0.0f);
}

// Seen end on, a rod shows its cap: no strip for it.
TEST(ImpostorVertices, ARodSeenEndOnIsNoLink) {
    const ImpostorVertices corners(Camera({0, 1, 0}));
    std::vector<float> out;
    EXPECT_FALSE(corners.Link(Rod({0, 0, 0.1f}), out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
