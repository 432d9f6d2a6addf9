/*
 * Checks that the camera's projection from world to pixels and its rays from pixels to world agree
 * with each other, and that the right camera is picked as main. Screen points carry pixels in x
 * and y and depth along the view axis in z, and that depth is what lets a pixel be turned back
 * into one world point. The projection tests install the render system first, since its screen
 * supplies the size that pixels and aspect are measured against.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace kv::engine;
using namespace kv::engine::render;

namespace {
constexpr float kPixelTolerance = 0.01f;

// Builds a raised camera pitched 55 degrees down, so the aim plane is seen at a slant and mistakes
// in rotation or perspective show up in the round trip. The scene owns the camera, so the
// reference is good only while the scene lives.
Camera& MakeBoardCamera(Scene& scene) {
    auto& obj = scene.CreateObject("Main Camera");
    obj.transform().SetPosition({2.26f, 9.65f, -4.74f});
    obj.transform().SetEulerAngles({55.0f, 0.0f, 0.0f});
    auto& cam = obj.AddComponent<Camera>();
    cam.SetFieldOfView(75.0f);
    return cam;
}
}  // namespace

TEST(Camera, WorldToScreenAndScreenToRayAreInverseOnTheAimPlane) {
    Scene scene;
    RenderSystem::Install(scene);
    Camera& cam = MakeBoardCamera(scene);
    const Plane aimPlane({0, 1, 0}, {0, 0.5f, 0});

    // Every point has y = 0.5, the height of the plane. A point off the plane would come back as a
    // different one, because the ray stops where it meets the plane.
    const glm::vec3 worldPoints[] = {{2.26f, 0.5f, 3.0f}, {0.0f, 0.5f, 1.0f}, {4.5f, 0.5f, 6.0f}, {-1.0f, 0.5f, 2.5f}};
    for (const auto& world : worldPoints) {
        const glm::vec3 screen = cam.WorldToScreenPoint(world);
        // Positive depth means the point is in front of the camera. Without that, the ray through
        // its pixel could not lead back to it.
        ASSERT_GT(screen.z, 0.0f);
        const auto back = cam.ScreenPointToPlane({screen.x, screen.y}, aimPlane);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(back->x, world.x, 1e-3f);
        EXPECT_NEAR(back->y, world.y, 1e-3f);
        EXPECT_NEAR(back->z, world.z, 1e-3f);
    }
    // The opposite direction, starting from pixels that include two near the corners of the 540 by
    // 960 screen, where errors in field of view or aspect are largest.
    const glm::vec2 screenPoints[] = {{270, 480}, {10, 20}, {530, 900}, {100, 700}};
    for (const auto& s : screenPoints) {
        const auto world = cam.ScreenPointToPlane(s, aimPlane);
        ASSERT_TRUE(world.has_value());
        const glm::vec3 again = cam.WorldToScreenPoint(*world);
        EXPECT_NEAR(again.x, s.x, kPixelTolerance);
        EXPECT_NEAR(again.y, s.y, kPixelTolerance);
        // ScreenToWorldPoint with the depth reported gives the same point.
        const glm::vec3 w2 = cam.ScreenToWorldPoint(again);
        EXPECT_NEAR(glm::distance(w2, *world), 0.0f, 1e-3f);
    }
}

TEST(Camera, ScreenOriginIsBottomLeftAndAspectFollowsTheScreen) {
    Scene scene;
    auto& rs = RenderSystem::Install(scene);
    auto& obj = scene.CreateObject("cam");
    auto& cam = obj.AddComponent<Camera>();  // at the origin looking along +z
    const glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270.0f, kPixelTolerance);
    EXPECT_NEAR(centre.y, 480.0f, kPixelTolerance);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 10}).y, 480.0f);  // up in the world is up on screen
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}).x, 270.0f);

    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    cam.SetFieldOfView(90.0f);
    // Half of 90 degrees has a tangent of 1, so at depth 10 the top edge is 10 units up and lands
    // on the full height, 960.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, 10, 10}).y, 960.0f, 0.05f);

    rs.screen().SetSize(1000, 500);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    // The field of view is vertical, so the half width at depth 10 is 10 * aspect = 20, and x = 20
    // falls on the right edge. The camera must pick up the new size without being told.
    EXPECT_NEAR(cam.WorldToScreenPoint({20, 0, 10}).x, 1000.0f, 0.05f);

    const Ray ray = cam.ScreenPointToRay({500, 250});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6f);
    // The ray starts on the near plane, not at the camera's position. With the camera at the
    // origin, its z is therefore the near distance itself.
    EXPECT_NEAR(ray.origin.z, cam.nearClipPlane(), 1e-6f);
}

TEST(Camera, MainIsTheFirstActiveEnabledMainCamera) {
    Scene scene;
    EXPECT_EQ(Camera::Main(scene), nullptr);
    // Three cameras that must be passed over come before the valid one, each failing a single
    // condition: inactive object, not main, disabled component.
    auto& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<Camera>();
    hidden.SetActive(false);
    auto& other = scene.CreateObject("other").AddComponent<Camera>();
    other.SetMain(false);
    auto& disabled = scene.CreateObject("disabled").AddComponent<Camera>();
    disabled.SetEnabled(false);
    auto& parent = scene.CreateObject("rig");
    // Parented to another object, so a search limited to root objects would miss it.
    auto& main = scene.CreateObject("main", &parent).AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &main);
    // Both cameras now qualify, and the one created earlier wins.
    hidden.SetActive(true);
    EXPECT_EQ(Camera::Main(scene), hidden.GetComponent<Camera>());
}
