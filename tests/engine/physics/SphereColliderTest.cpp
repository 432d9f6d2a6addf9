/*
 * Checks that a sphere collider's world shape is its local centre and radius carried through the
 * whole parent chain. One long scenario changes the parent, the object and the collider in turn
 * and asks for the sphere after each change, so a stale answer shows at once. The expected values
 * build on each other, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"

using namespace kv::engine;
using namespace kv::engine::physics;

namespace {

// std::get throws if the collider's shape is not a sphere, which fails the test.
WorldSphere Sphere(const SphereCollider& c) { return std::get<WorldSphere>(c.worldShape()); }

void ExpectSphere(const SphereCollider& c, glm::vec3 centre, float radius) {
    const WorldSphere s = Sphere(c);
    EXPECT_FLOAT_EQ(s.center.x, centre.x);
    EXPECT_FLOAT_EQ(s.center.y, centre.y);
    EXPECT_FLOAT_EQ(s.center.z, centre.z);
    EXPECT_FLOAT_EQ(s.radius, radius);
}

// The world sphere is kept between asks; every change that moves or resizes it must still show.
TEST(SphereCollider, WorldSphereFollowsEveryChangeAfterItWasAskedFor) {
    Scene scene;
    GameObject& root = scene.CreateObject("Root");
    GameObject& piece = scene.CreateObject("Piece", &root);
    auto& c = piece.AddComponent<SphereCollider>();
    c.SetRadius(0.5f);
    ExpectSphere(c, glm::vec3(0.0f), 0.5f);

    root.transform().SetPosition(glm::vec3(1.0f, 0.0f, 0.0f));
    ExpectSphere(c, glm::vec3(1.0f, 0.0f, 0.0f), 0.5f);
    // The radius doubles to 1, but the centre stays, since the piece sits at the root's origin.
    root.transform().SetLocalScale(glm::vec3(2.0f));
    ExpectSphere(c, glm::vec3(1.0f, 0.0f, 0.0f), 1.0f);
    // The parent's scale applies to the offset too: 1 + 2 * 0 in x, 2 * 1 in y.
    piece.transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    ExpectSphere(c, glm::vec3(1.0f, 2.0f, 0.0f), 1.0f);
    // The collider's own centre is also scaled, so 1 becomes 2 in z.
    c.SetCenter(glm::vec3(0.0f, 0.0f, 1.0f));
    ExpectSphere(c, glm::vec3(1.0f, 2.0f, 2.0f), 1.0f);
    c.SetRadius(0.25f);
    ExpectSphere(c, glm::vec3(1.0f, 2.0f, 2.0f), 0.5f);

    GameObject& other = scene.CreateObject("Other");
    other.transform().SetPosition(glm::vec3(0.0f, 0.0f, -5.0f));
    piece.SetParent(&other);  // keeps its world placement: only the parent changes
    ExpectSphere(c, glm::vec3(1.0f, 2.0f, 2.0f), 0.5f);
    // Moving the new parent by 1 in z must carry the sphere from 2 to 3.
    other.transform().SetPosition(glm::vec3(0.0f, 0.0f, -4.0f));
    ExpectSphere(c, glm::vec3(1.0f, 2.0f, 3.0f), 0.5f);

    // A copy stands where it is put, not where the original's sphere was.
    GameObject& copy = scene.Instantiate(piece, nullptr);
    copy.transform().SetPosition(glm::vec3(-3.0f, 0.0f, 0.0f));
    const auto* copied = copy.GetComponent<SphereCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(Sphere(*copied).center.x, -3.0f);
    ExpectSphere(c, glm::vec3(1.0f, 2.0f, 3.0f), 0.5f);
}

}  // namespace
