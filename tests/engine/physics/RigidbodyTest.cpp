/*
 * Checks how a rigidbody moves when the scene is stepped by hand, with no rendering and no real
 * clock. The fixture installs the runtime systems and builds balls; each test sets velocity, flags
 * or ground height, advances frames and compares the position with hand-worked numbers. The frame
 * length passed in, times the time scale, is what drives the motion.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace kv::engine;
using namespace kv::engine::physics;

namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The systems must be installed first: the next line looks up the physics world among
        // them.
        InstallRuntimeSystems(scene);
        world = scene.GetSystem<PhysicsWorld>();
    }
    Rigidbody& Ball(glm::vec3 at) {
        auto& go = scene.CreateObject("ball");
        go.transform().SetPosition(at);
        // The radius stays at its default, which the ground tests count on being 0.5.
        go.AddComponent<SphereCollider>();
        return go.AddComponent<Rigidbody>();
    }

    Scene scene;
    PhysicsWorld* world = nullptr;
};

TEST_F(RigidbodyTest, FallsUnderGravityAndDriftsWithItsVelocityInGameTime) {
    auto& body = Ball({0, 10, 0});
    body.SetVelocity({0.5f, 0, -3});
    scene.time().SetTimeScale(2.0f);
    for (int i = 0; i < 5; ++i) scene.FrameSeconds(0.05);  // five game steps of 0.1 s

    // v += g dt, then x += v dt, each step: y drops by g dt^2 (1 + 2 + ... + 5).
    const glm::vec3 p = body.transform().position();
    EXPECT_NEAR(p.y, 10.0f - 9.81f * 0.01f * 15.0f, 1e-4f);
    EXPECT_NEAR(p.x, 0.25f, 1e-5f);
    EXPECT_NEAR(p.z, -1.5f, 1e-5f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityOffKinematicDisabledAndPausedBodiesKeepStill) {
    auto& floating = Ball({0, 0, 0});
    floating.SetUseGravity(false);
    floating.SetVelocity({1, 0, 0});
    auto& kinematic = Ball({0, 5, 0});
    kinematic.SetKinematic(true);
    auto& off = Ball({0, 9, 0});
    off.SetEnabled(false);

    scene.FrameSeconds(0.5);
    EXPECT_EQ(floating.transform().position(), glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(kinematic.transform().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(off.transform().position(), glm::vec3(0, 9, 0));

    // The floating ball still has its velocity of 1 here, so only the zero time scale can hold it
    // at 0.5.
    scene.time().SetTimeScale(0.0f);
    scene.FrameSeconds(0.5);
    EXPECT_EQ(floating.transform().position(), glm::vec3(0.5f, 0, 0));
}

TEST_F(RigidbodyTest, BouncesOffTheGroundWithItsMaterialAndComesToRest) {
    world->SetGroundHeight(0.0f);
    auto& body = Ball({0, 3, 0});
    body.gameObject().GetComponent<SphereCollider>()->SetMaterial(PhysicsMaterial{0.5f});

    float impact = 0.0f, rebound = 0.0f;
    for (int i = 0; i < 600; ++i) {
        // The speed after the step already includes the bounce, so the impact speed is predicted
        // as old speed plus one step of gravity. The 0.02 must match the frame length below.
        const float before = body.velocity().y + world->gravity().y * 0.02f;
        scene.FrameSeconds(0.02);
        const float y = body.transform().position().y;
        EXPECT_GE(y, 0.5f - 1e-5f) << "sank into the ground at step " << i;
        // A zero rebound means no bounce seen yet, so only the first is recorded.
        if (rebound == 0.0f && body.velocity().y > 0.0f) {
            impact = -before;
            rebound = body.velocity().y;
        }
    }
    // The ball drops 2.5 to touch at 0.5; step 36 crosses that at 36 * 0.1962, about 7.06.
    EXPECT_GT(impact, 7.0f);
    EXPECT_FLOAT_EQ(rebound, impact * 0.5f);
    EXPECT_EQ(body.velocity().y, 0.0f);  // below the bounce threshold it rests
    EXPECT_NEAR(body.transform().position().y, 0.5f, 1e-5f);
}

TEST_F(RigidbodyTest, TriggerOnlyBodiesFallThroughTheGround) {
    world->SetGroundHeight(0.0f);
    auto& body = Ball({0, 1, 0});
    body.gameObject().GetComponent<SphereCollider>()->SetTrigger(true);
    // One second of falling takes the ball from 1 to about -4, well past the limit below.
    for (int i = 0; i < 50; ++i) scene.FrameSeconds(0.02);
    EXPECT_LT(body.transform().position().y, -1.0f);
}

}  // namespace
