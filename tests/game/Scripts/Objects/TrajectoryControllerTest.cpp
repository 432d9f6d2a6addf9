/*
 * Checks a cannon's aiming line in a running scene: a straight two-point line towards the
 * crosshair, and a ballistic arc that ends at a height limit or at the first collider in its way.
 * The fixture gives each test a fresh scene with its own gravity. A test then writes speed, limit
 * and resolution straight into the controller, calls its methods, and reads the answers from their
 * results or from the line renderer it draws into.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "game/Scripts/Objects/TrajectoryController.h"

namespace {

using kv::engine::GameObject;
using kv::engine::Scene;
using kv::quill::gametemplate::Objects::TrajectoryController;

struct TrajectoryTest : ::testing::Test {
    Scene scene;
    GameObject* crosshairRoot = nullptr;
    GameObject* sprite = nullptr;
    TrajectoryController* line = nullptr;
    kv::engine::render::LineRenderer* renderer = nullptr;

    void SetUp() override {
        kv::engine::InstallRuntimeSystems(scene);
        // Set before the controller is added and the first frame runs, because the tests expect
        // its g to be 12, the size of this downward pull without the sign.
        scene.GetSystem<kv::engine::physics::PhysicsWorld>()->SetGravity({0.0f, -12.0f, 0.0f});
        crosshairRoot = &scene.CreateObject("CrosshairRoot");
        sprite = &scene.CreateObject("Sprite", crosshairRoot);
        // The offset on all three axes makes a line that ends at the sprite, rather than at its
        // parent, fail the checks.
        sprite->transform().SetLocalPosition({0.3f, 0.05f, 0.2f});
        auto& cannon = scene.CreateObject("AimLine");
        cannon.transform().SetPosition({1.0f, 2.0f, -3.0f});
        renderer = &cannon.AddComponent<kv::engine::render::LineRenderer>();
        line = &cannon.AddComponent<TrajectoryController>();
        line->line = kv::engine::Handle(renderer);
        line->Target = kv::engine::Handle<kv::engine::Transform>(&sprite->transform());
        scene.Frame(kv::engine::kTicksPerSecond / 50);
    }
};

TEST_F(TrajectoryTest, TheLineEndsAtTheCrosshairRootPulledBack) {
    EXPECT_FLOAT_EQ(line->g, 12.0f);  // from the scene's gravity
    ASSERT_EQ(line->LinePositions().size(), 2u);
    crosshairRoot->transform().SetPosition({2.0f, 0.0f, 4.0f});
    line->SetLinePositions();
    ASSERT_EQ(renderer->positionCount(), 2);
    EXPECT_EQ(renderer->GetPosition(0), glm::vec3(1.0f, 2.0f, -3.0f));
    // The root's x and y, not the sprite's offset, and z 0.35 nearer.
    EXPECT_EQ(renderer->GetPosition(1), glm::vec3(2.0f, 0.0f, 4.0f - 0.35f));
    // Between drags the line keeps its points.
    crosshairRoot->transform().SetPosition({5.0f, 0.0f, 5.0f});
    EXPECT_EQ(renderer->GetPosition(1), glm::vec3(2.0f, 0.0f, 4.0f - 0.35f));
}

TEST_F(TrajectoryTest, ArcFollowsItsFormulas) {
    line->velocity = {1.5f, 4.0f, 6.0f};
    line->yLimit = 0.5f;
    const glm::vec3 p(1.0f, 2.0f, -3.0f);
    const float g = 12.0f;
    for (float t : {0.0f, 0.25f, 0.8f}) {
        const glm::vec3 q = line->CalculateLinePoint(t);
        EXPECT_FLOAT_EQ(q.x, p.x + 1.5f * t);
        EXPECT_FLOAT_EQ(q.y, p.y + 4.0f * t - 0.5f * g * t * t);
        EXPECT_FLOAT_EQ(q.z, p.z + 6.0f * t);
    }
    // The later root of p.y + 4t - gt²/2 = yLimit: the drop is 1.5, so this is (4 + sqrt(16 + 36))
    // / 12, about 0.93 s.
    const float tMax = (4.0f + std::sqrt(16.0f + 2.0f * g * (p.y - 0.5f))) / g;
    EXPECT_FLOAT_EQ(line->MaxTimeY(), tMax);
    // Nothing to hit: the arc ends where it comes down to yLimit.
    const glm::vec3 end = line->HitPosition();
    EXPECT_NEAR(end.y, 0.5f, 1e-4f);
    EXPECT_NEAR(line->MaxTimeX(), tMax, 1e-4f);
    EXPECT_NEAR(line->MaxTimeZ(), tMax, 1e-4f);

    line->resolution = 4;
    line->RenderArc();
    // The resolution counts segments, so 4 of them need 5 points, both ends included.
    ASSERT_EQ(renderer->positionCount(), 5);
    EXPECT_EQ(renderer->GetPosition(0), p);
    EXPECT_NEAR(renderer->GetPosition(4).y, 0.5f, 1e-3f);
}

TEST_F(TrajectoryTest, ArcStopsAtTheFirstColliderAndSurvivesAStraightUpShot) {
    auto& wall = scene.CreateObject("Wall");
    wall.transform().SetPosition({1.0f, 0.0f, 0.0f});
    // The box is 0.2 deep around z = 0, so the face turned to the cannon at z = -3 lies at z =
    // -0.1.
    wall.AddComponent<kv::engine::physics::BoxCollider>().SetSize({10.0f, 10.0f, 0.2f});
    line->velocity = {0.0f, 4.0f, 6.0f};
    // Low enough for the wall to decide the end: a free arc would reach -5 after about 1.46 s, at
    // z near 5.8, well behind the wall.
    line->yLimit = -5.0f;
    const glm::vec3 hit = line->HitPosition();
    EXPECT_NEAR(hit.z, -0.1f, 1e-3f);
    // No sideways speed: it is nudged to the small value, so the time stays finite.
    const float tx = line->MaxTimeX();
    EXPECT_FLOAT_EQ(line->velocity.x, 0.0001f);
    EXPECT_TRUE(std::isfinite(tx));
    EXPECT_TRUE(TrajectoryController::IsValueAlmostZero(0.00005f));
    // The bound is exclusive and ignores the sign, so a speed as small as the nudged one is not
    // taken for zero.
    EXPECT_FALSE(TrajectoryController::IsValueAlmostZero(-0.0001f));
}

}  // namespace
