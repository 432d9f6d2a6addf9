#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/sdl/BuriedRods.h"

namespace {

using kv::engine::backend::sdl::BuriedRods;

constexpr float kBall = 0.24f, kRod = 0.04f;

// Whether a point lies inside any of the balls.
bool InsideABall(const glm::vec3& p, const std::vector<BuriedRods::Ball>& balls) {
    for (const auto& b : balls)
        if (glm::distance(p, b.centre) <= b.radius + 1e-5f) return true;
    return false;
}

// Points of a rod's surface and end discs between two places along its axis (0 at centre - axis, 1 at
// centre + axis).
std::vector<glm::vec3> RodPoints(const glm::vec3& centre, const glm::vec3& axis, float radius, float from, float to) {
    const glm::vec3 u = glm::normalize(axis);
    const glm::vec3 a = glm::normalize(glm::cross(u, std::fabs(u.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 b = glm::cross(u, a);
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 20; ++i) {
        const glm::vec3 on = centre - axis + 2.0f * axis * (from + (to - from) * static_cast<float>(i) / 20.0f);
        for (int k = 0; k < 16; ++k) {
            const float angle = 6.2831853f * static_cast<float>(k) / 16.0f;
            for (float r : {radius, 0.5f * radius}) points.push_back(on + (a * std::cos(angle) + b * std::sin(angle)) * r);
        }
        points.push_back(on);
    }
    return points;
}

// A link is drawn only where it can be seen: between the surfaces of the balls its ends lie in. What is
// left out lies inside them; a free end is kept whole with its cap; a rod inside balls all along is not
// drawn at all.
TEST(BuriedRods, OnlyWhatLiesOutsideTheBallsIsLeftToDraw) {
    struct Case {
        std::string name;
        std::vector<BuriedRods::Ball> balls;
        glm::vec3 centre, axis;
        float radius;
        bool hidden, trimmedStart, trimmedEnd, buried;
    };
    // Two pieces side by side and the link between them, a little below their centres as the board has it.
    const std::vector<BuriedRods::Ball> pair{{{-0.25f, 0, 0}, kBall}, {{0.25f, 0, 0}, kBall}};
    const glm::vec3 link(0, -0.04f, 0), half(0.25f, 0, 0);
    const std::vector<Case> cases = {
        {"a link between two pieces", pair, link, half, kRod, false, true, true, true},
        {"a link whose far piece is gone", {pair[0]}, link, half, kRod, false, true, false, false},
        {"no balls", {}, link, half, kRod, false, false, false, false},
        {"a post standing clear", pair, {0, 1, 0}, {0, 0.15f, 0}, 0.06f, false, false, false, false},
        {"a rod too thick to hide in the ball", pair, link, half, 0.3f, false, false, false, false},
        {"a short rod inside one piece", pair, {-0.25f, 0, 0}, {0.1f, 0, 0}, kRod, true, false, false, false},
        {"a link between pieces that overlap", {{{-0.2f, 0, 0}, kBall}, {{0.2f, 0, 0}, kBall}}, link, {0.2f, 0, 0}, kRod, true, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuriedRods rods;
        rods.SetBalls(c.balls);
        const auto stretch = rods.Trim(c.centre, c.axis, c.radius);
        if (c.hidden) {
            EXPECT_FALSE(stretch.has_value());
            for (const auto& p : RodPoints(c.centre, c.axis, c.radius, 0.0f, 1.0f)) ASSERT_TRUE(InsideABall(p, c.balls));
            continue;
        }
        ASSERT_TRUE(stretch.has_value());
        EXPECT_EQ(stretch->buried, c.buried);
        // The stretch lies along the rod, within it.
        EXPECT_LT(glm::length(glm::cross(stretch->centre - c.centre, glm::normalize(c.axis))), 1e-5f);
        const float length = 2.0f * glm::length(c.axis);
        const glm::vec3 start = stretch->centre - stretch->axis, end = stretch->centre + stretch->axis;
        const float from = glm::distance(start, c.centre - c.axis) / length, to = 1.0f - glm::distance(end, c.centre + c.axis) / length;
        EXPECT_EQ(from > 1e-4f, c.trimmedStart) << from;
        EXPECT_EQ(to < 1.0f - 1e-4f, c.trimmedEnd) << to;
        // Everything left out, and each cut end's disc, is inside a ball.
        if (c.trimmedStart) {
            for (const auto& p : RodPoints(c.centre, c.axis, c.radius, 0.0f, from)) ASSERT_TRUE(InsideABall(p, c.balls));
        }
        if (c.trimmedEnd) {
            for (const auto& p : RodPoints(c.centre, c.axis, c.radius, to, 1.0f)) ASSERT_TRUE(InsideABall(p, c.balls));
        }
    }
}

// The link between neighbours on the board keeps only the gap between the pieces' surfaces (a tenth of
// its length), which is what a software rasterizer is spared drawing.
TEST(BuriedRods, ABoardLinkKeepsAboutTheGapBetweenThePieces) {
    BuriedRods rods;
    rods.SetBalls({{{-0.25f, 0, 0}, kBall}, {{0.25f, 0, 0}, kBall}});
    const auto stretch = rods.Trim({0, -0.04f, 0}, {0.25f, 0, 0}, kRod);
    ASSERT_TRUE(stretch.has_value());
    // Inside a ball while the disc's lowest rim is: sqrt(0.24^2 - (0.04 + 0.04)^2) from each centre.
    EXPECT_NEAR(glm::length(stretch->axis), 0.25f - std::sqrt(kBall * kBall - 0.08f * 0.08f), 1e-5f);
}

}  // namespace
