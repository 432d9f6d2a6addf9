/*
 * Drives the input components through whole scene frames with a scripted finger and checks where
 * their objects end up. Finger positions in pixels go through the touch manager and become world
 * movement, which the drag component adds to its object and the collider clamp then limits. The
 * follower tests move a target instead and check damping, snapping and the same clamp. Movement
 * shows only after a frame, except where a test calls a method that acts at once. The aim plane
 * mapper is tested alone, with a hand-made camera ray.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/AimPlaneMapper.h"
#include "engine/input/ChaseFollow.h"
#include "engine/input/ConstrainToCollider.h"
#include "engine/input/DragTranslate.h"
#include "engine/input/OrthographicScreenToWorld.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/SelectableBehaviour.h"
#include "engine/input/TouchManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

using namespace kv::engine;
using namespace kv::engine::input;
using namespace kv::engine::physics;

namespace {

// 100 pixels are one world unit; pixel (0, 0) is the world origin on the plane z = 0.
class InputComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallRuntimeSystems(scene);
        touch = scene.GetSystem<TouchManager>();
        touch->SetScreenToWorld(std::make_shared<OrthographicScreenToWorld>(glm::vec3(0.0f), 0.01f));
    }
    // The step length matters to the damping test: a damping of 10 over 0.1 seconds gives an
    // exponent of exactly one.
    void Frame() { scene.FrameSeconds(0.1); }
    glm::vec3 Pos(const GameObject& g) const { return g.transform().position(); }

    Scene scene;
    TouchManager* touch = nullptr;
};

TEST_F(InputComponentsTest, DragTranslateFollowsTheFingerOnTheAimPlane) {
    auto& crosshair = scene.CreateObject("crosshair");
    crosshair.transform().SetPosition({2, 2, 0});
    auto& drag = crosshair.AddComponent<DragTranslate>();
    ScriptedPointer finger(touch->source());

    finger.Down({500, 500});  // where the press lands does not matter, only how it moves
    Frame();
    EXPECT_EQ(Pos(crosshair), glm::vec3(2, 2, 0));
    // A move of (50, -100) pixels is (0.5, -1) world units, which takes the object from (2, 2) to
    // (2.5, 1).
    finger.Move({550, 400});
    Frame();
    EXPECT_NEAR(Pos(crosshair).x, 2.5f, 1e-5f);
    EXPECT_NEAR(Pos(crosshair).y, 1.0f, 1e-5f);

    // With the component off, the finger's further half unit must not reach the object.
    drag.SetEnabled(false);
    finger.Move({600, 400});
    Frame();
    EXPECT_NEAR(Pos(crosshair).x, 2.5f, 1e-5f);
}

TEST_F(InputComponentsTest, TheClampHoldsAtTheColliderEdgeAndFollowsASwitch) {
    auto& low = scene.CreateObject("low");
    auto& lowBox = low.AddComponent<BoxCollider>();
    // Centred on the origin with size 2, the box ends at x = 1.
    lowBox.SetSize({2, 2, 2});
    auto& high = scene.CreateObject("high");
    high.transform().SetPosition({0, 3, 0});
    auto& highBall = high.AddComponent<SphereCollider>();
    highBall.SetRadius(2.0f);
    high.SetActive(false);  // only the shape counts, not whether it is switched on

    auto& crosshair = scene.CreateObject("crosshair");
    crosshair.AddComponent<DragTranslate>();
    auto& clamp = crosshair.AddComponent<ConstrainToCollider>();
    clamp.SetCollider(Handle<Collider>(lowBox));

    ScriptedPointer finger(touch->source());
    finger.Down({0, 0});
    Frame();
    // The first step, 100 pixels, lands exactly on the edge. The later ones push a further unit
    // outwards each and must be held there.
    for (int x = 100; x <= 500; x += 100) {
        finger.Move({float(x), 50});
        Frame();
        EXPECT_EQ(Pos(crosshair).x, 1.0f) << "after a drag to " << x;
    }
    EXPECT_NEAR(Pos(crosshair).y, 0.5f, 1e-5f);
    // From 500 to 450 is half a unit back, and 1.0 - 0.5 = 0.5. The drag works from the clamped
    // position, so the overshoot past the edge does not have to be undone first.
    finger.Move({450, 50});  // back from the edge by the finger's own movement
    Frame();
    EXPECT_NEAR(Pos(crosshair).x, 0.5f, 1e-5f);

    // The object is at (0.5, 0.5, 0), about 2.55 from the ball's centre, so the new clamp pulls it
    // onto the surface at radius 2 although the finger has not moved.
    clamp.SetCollider(Handle<Collider>(highBall));
    Frame();
    EXPECT_NEAR(glm::length(Pos(crosshair) - glm::vec3(0, 3, 0)), 2.0f, 1e-5f);
    // Ten units up carry the object out through the top of the ball, so it is held on the upper
    // half.
    finger.Move({450, 1050});
    Frame();
    EXPECT_NEAR(glm::length(Pos(crosshair) - glm::vec3(0, 3, 0)), 2.0f, 1e-5f);
    EXPECT_GT(Pos(crosshair).y, 3.0f);

    scene.Destroy(high);
    Frame();
    // 4000 pixels are 40 units, added to a height already above 3.
    finger.Move({450, 5050});
    Frame();
    EXPECT_GT(Pos(crosshair).y, 40.0f);  // no collider left: free
}

TEST_F(InputComponentsTest, ChaseFollowDampsSnapsAndSetPositionMovesBoth) {
    auto& target = scene.CreateObject("target");
    auto& chaser = scene.CreateObject("chaser");
    auto& chase = chaser.AddComponent<ChaseFollow>();
    Frame();
    EXPECT_EQ(Pos(chaser), glm::vec3(0.0f));  // no destination yet: stays

    chase.SetDestinationTransform(target.transform());
    chase.SetDamping(10.0f);
    target.transform().SetPosition({10, 0, 0});
    Frame();
    // One damped step covers 1 - exp(-damping * dt) of the way: 1 - exp(-1) is about 0.632, so the
    // chaser reaches about 6.32 of 10.
    EXPECT_NEAR(Pos(chaser).x, 10.0f * (1.0f - std::exp(-1.0f)), 1e-4f);

    chase.SetDamping(ChaseFollow::kSnap);
    Frame();
    EXPECT_EQ(Pos(chaser), glm::vec3(10, 0, 0));

    chase.SetDamping(10.0f);
    chase.SetPosition({-3, 1, 0});
    // The target has moved before any frame runs. The chaser then stands exactly on it in spite of
    // the damping, so it was moved as well and did not glide there.
    EXPECT_EQ(Pos(target), glm::vec3(-3, 1, 0));
    Frame();
    EXPECT_EQ(Pos(chaser), glm::vec3(-3, 1, 0));

    // The target still stands at (-3, 1, 0), so reaching the origin shows that the fixed
    // destination is used once the transform is cleared.
    chase.SetDestinationTransform(nullptr);
    chase.SetDestination({0, 0, 0});
    chase.SetDamping(ChaseFollow::kSnap);
    Frame();
    EXPECT_EQ(Pos(chaser), glm::vec3(0.0f));
}

// Snap lands a damped follower at once, clamped, without waiting for the update step.
TEST_F(InputComponentsTest, ChaseFollowSnapLandsNowWithItsClamp) {
    auto& box = scene.CreateObject("area").AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    auto& target = scene.CreateObject("target");
    auto& chaser = scene.CreateObject("chaser");
    auto& chase = chaser.AddComponent<ChaseFollow>();
    chase.SetDamping(10.0f);
    chase.SetDestinationTransform(target.transform());
    chase.Snap();
    EXPECT_EQ(Pos(chaser), glm::vec3(0.0f));

    target.transform().SetPosition({0.5f, 0, 0.25f});
    chase.Snap();
    EXPECT_EQ(Pos(chaser), glm::vec3(0.5f, 0, 0.25f));

    chaser.AddComponent<ConstrainToCollider>().SetCollider(Handle<Collider>(box));
    // The box ends at x = 1, so 5 is cut to 1, while z = 0.25 lies inside and stays.
    target.transform().SetPosition({5, 0, 0.25f});
    chase.Snap();
    EXPECT_EQ(Pos(chaser), glm::vec3(1.0f, 0, 0.25f)) << "held at the edge";
    Frame();
    EXPECT_EQ(Pos(chaser), glm::vec3(1.0f, 0, 0.25f)) << "and the update finds nothing left to do";
}

TEST_F(InputComponentsTest, SelectableHooksRunOnChangesOnly) {
    class Piece final : public ComponentT<Piece, SelectableBehaviour> {
    public:
        int selects = 0, deselects = 0;

    protected:
        void OnSelected() override { ++selects; }
        void OnDeselected() override { ++deselects; }
    };
    auto& piece = scene.CreateObject("piece").AddComponent<Piece>();
    // Deselecting a piece that was never selected must not count, nor must the second Select
    // below, which leaves one call to each hook.
    piece.Deselect();
    piece.Select();
    piece.Select();
    EXPECT_TRUE(piece.isSelected());
    piece.Deselect();
    EXPECT_EQ(piece.selects, 1);
    EXPECT_EQ(piece.deselects, 1);
}

TEST(AimPlaneMapper, PutsTheCameraRayOnThePlane) {
    // A camera at z = -10 looking along +z, one world unit per 100 pixels off the centre (400, 300).
    AimPlaneMapper mapper(
        [](const glm::vec2& s) {
            return std::optional<Ray>(Ray({0, 0, -10}, {(s.x - 400.0f) / 1000.0f, (s.y - 300.0f) / 1000.0f, 1.0f}));
        },
        Plane({0, 0, -1}, {0, 0, 0}));
    // The point is 100 pixels right of the centre, which gives the direction (0.1, 0, 1). The ray
    // needs ten such steps from z = -10 to the plane, so it arrives at x = 1.
    const auto p = mapper.ScreenToAimPlane({500, 300});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 1.0f, 1e-5f);
    EXPECT_NEAR(p->y, 0.0f, 1e-5f);
    EXPECT_NEAR(p->z, 0.0f, 1e-5f);

    mapper.SetPlane(Plane({0, 0, -1}, {0, 0, -20}));  // behind the camera
    EXPECT_FALSE(mapper.ScreenToAimPlane({500, 300}));
    // A camera function that yields no ray gives no point, whatever the plane.
    AimPlaneMapper noCamera([](const glm::vec2&) { return std::optional<Ray>(); }, Plane());
    EXPECT_FALSE(noCamera.ScreenToAimPlane({0, 0}));
}

}  // namespace
