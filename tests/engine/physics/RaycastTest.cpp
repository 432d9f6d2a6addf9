/*
 * Casts rays, segments and spheres into a scene of boxes and balls and checks which collider is
 * reported, and where. Each test places its shapes through the fixture or by hand and queries the
 * physics world directly, without running a frame, so a moved, disabled or destroyed object has to
 * count at once. Distances are in world units and follow from each shape's position and size.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace kv::engine;
using namespace kv::engine::physics;

namespace {

// Stands in for the lamp a wall piece asks for by component.
class Lamp final : public ComponentT<Lamp> {};

class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallRuntimeSystems(scene);
        world = scene.GetSystem<PhysicsWorld>();
    }
    // The box is centred on the given point, so a face lies half the size away from it: a unit box
    // at z = 2 starts at 1.5.
    BoxCollider& Box(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f)) {
        auto& go = scene.CreateObject(name);
        go.transform().SetPosition(at);
        auto& c = go.AddComponent<BoxCollider>();
        c.SetSize(size);
        return c;
    }
    // Returns a name, so that a miss can be compared like a hit.
    std::string FirstHit(const Ray& ray, float max = PhysicsWorld::kInfinity, std::uint32_t mask = LayerMask::kAll) {
        const auto hit = world->Raycast(ray, max, mask);
        return hit ? hit->collider->gameObject().name() : "none";
    }

    Scene scene;
    PhysicsWorld* world = nullptr;
};

TEST_F(RaycastTest, ReportsTheFirstColliderAlongTheRay) {
    // A wall piece casting left from its own centre: its own collider and its slot's are not hit.
    auto& piece = scene.CreateObject("piece");
    piece.AddComponent<SphereCollider>().SetTrigger(true);
    Box("slot", {0, 0, 0});
    // Created before the nearer lamp, so the expected hit cannot come from the order of creation.
    Box("far lamp", {-8, 0, 0});
    Box("lamp", {-4, 0, 0}).gameObject().AddComponent<Lamp>();

    const auto hit = world->Raycast(Ray({0, 0, 0}, {-1, 0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "lamp");
    // The lamp is centred at -4 and its near face lies at -3.5. The normal points back towards the
    // start of the ray.
    EXPECT_FLOAT_EQ(hit->distance, 3.5f);
    EXPECT_EQ(hit->point, glm::vec3(-3.5f, 0, 0));
    EXPECT_EQ(hit->normal, glm::vec3(1, 0, 0));
    EXPECT_NE(hit->collider->gameObject().GetComponent<Lamp>(), nullptr);
}

TEST_F(RaycastTest, SkipsWhatIsSwitchedOffMaskedOrOutOfReach) {
    auto& first = Box("first", {0, 0, 2});
    auto& second = Box("second", {0, 0, 4});
    Box("third", {0, 0, 6});
    const Ray ray({0, 0, 0}, {0, 0, 2});  // not unit length: distances are still world units

    EXPECT_EQ(FirstHit(ray), "first");
    // The near face is at 1.5, so a reach of 1.4 falls short, while a reach of exactly 1.5 still
    // counts as a hit.
    EXPECT_EQ(FirstHit(ray, 1.4f), "none");
    EXPECT_EQ(FirstHit(ray, 1.5f), "first");

    first.SetEnabled(false);
    EXPECT_EQ(FirstHit(ray), "second");
    first.SetEnabled(true);

    Layers::Define(20, "RaycastTestLayer");
    first.gameObject().SetLayer(Layers::NameToLayer("RaycastTestLayer"));
    // The inverted mask holds every layer except this one, so the ray passes through the first box
    // to the second.
    EXPECT_EQ(FirstHit(ray, PhysicsWorld::kInfinity, ~LayerMask::GetMask({"RaycastTestLayer"})), "second");
    EXPECT_EQ(FirstHit(ray, PhysicsWorld::kInfinity, LayerMask::GetMask({"RaycastTestLayer"})), "first");

    // The two are switched off in different ways, one by its object and one by its collider, and
    // the ray must skip both.
    second.gameObject().SetActive(false);
    first.SetEnabled(false);
    EXPECT_EQ(FirstHit(ray), "third");

    scene.Destroy(*scene.Find("third"));
    EXPECT_EQ(FirstHit(ray), "none");  // pending destruction already counts as gone
    EXPECT_EQ(FirstHit(Ray({0, 0, 0}, {0, 0, 0})), "none");
}

TEST_F(RaycastTest, TurnedAndScaledShapes) {
    auto& turned = Box("turned", {5, 0, 0}, {2, 2, 2});
    turned.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    const auto hit = world->Raycast(Ray({0, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    // Turned by 45 degrees, the box points an edge at the ray. That edge is half a diagonal, the
    // square root of 2, from the centre, so the distance is about 3.59.
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f), 1e-5f);

    auto& ball = scene.CreateObject("ball");
    ball.transform().SetPosition({0, 10, 0});
    ball.transform().SetLocalScale({1, 3, 1});
    ball.AddComponent<SphereCollider>();  // radius 0.5 scaled by the largest axis
    const auto up = world->Raycast(Ray({0, 0, 0}, {0, 1, 0}));
    ASSERT_TRUE(up);
    // The radius is 0.5 * 3 = 1.5, and 10 - 1.5 = 8.5.
    EXPECT_FLOAT_EQ(up->distance, 8.5f);
}

TEST_F(RaycastTest, OverlapSphereAndLinecast) {
    Box("a", {0, 0, 0});
    Box("b", {3, 0, 0});
    auto& c = scene.CreateObject("c");
    c.transform().SetPosition({0, 2, 0});
    c.AddComponent<SphereCollider>().SetTrigger(true);

    // The box's top at y = 0.5 and the ball's bottom at y = 1.5 are both 0.5 from the centre,
    // within the radius of 0.6. The ball is a trigger and is still reported.
    const auto near = world->OverlapSphere({0, 1, 0}, 0.6f);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0]->gameObject().name(), "a");
    EXPECT_EQ(near[1]->gameObject().name(), "c");

    // The segment ends at x = -1, half a unit short of the first box. The longer one below crosses
    // both boxes and reports the nearer.
    EXPECT_FALSE(world->Linecast({-3, 0, 0}, {-1, 0, 0}));
    const auto seg = world->Linecast({-3, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(seg);
    EXPECT_EQ(seg->collider->gameObject().name(), "a");
}

}  // namespace
