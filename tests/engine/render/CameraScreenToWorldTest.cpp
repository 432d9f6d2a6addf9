#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraScreenToWorld.h"
#include "engine/render/RenderSystem.h"

using namespace kv::engine;
using namespace kv::engine::render;

TEST(CameraScreenToWorld, PutsScreenPointsOnTheAimPlaneThroughWhicheverCameraIsMain) {
    Scene scene;
    RenderSystem::Install(scene);
    const CameraScreenToWorld mapper(scene, Plane({0, 0, -1}, {0, 0, 0}));
    EXPECT_FALSE(mapper.ScreenToAimPlane({270, 480}));  // no camera yet

    auto& camObj = scene.CreateObject("Camera");
    camObj.transform().SetPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<Camera>();
    const auto centre = mapper.ScreenToAimPlane({270, 480});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(glm::length(*centre), 0.0f, 1e-4f);
    // Right of centre on screen is +x in the world; up is +y.
    const auto upperRight = mapper.ScreenToAimPlane({400, 700});
    ASSERT_TRUE(upperRight);
    EXPECT_GT(upperRight->x, 0.0f);
    EXPECT_GT(upperRight->y, 0.0f);
    EXPECT_NEAR(upperRight->z, 0.0f, 1e-4f);

    // Turned away from the plane, the ray misses it.
    camObj.transform().SetEulerAngles({0, 180, 0});
    EXPECT_FALSE(mapper.ScreenToAimPlane({270, 480}));
    cam.SetMain(false);
    EXPECT_FALSE(mapper.ScreenToAimPlane({270, 480}));
}
