/*
 * Checks that the zone destroys an object by its CellItem component and not by its collider. Four
 * objects cover piece or not, trigger or not; they start above the zone, are moved into it by
 * hand, and one frame decides who is left.
 */
#include "game/Scripts/Objects/ObjectDestroyer.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/Scene/WidgetTemplates.h"
#include "game/Scripts/Level/CellItem.h"

using namespace kv::engine;
using kv::quill::game::scene::WidgetTemplates;
using kv::quill::gametemplate::level::CellItem;

TEST(ObjectDestroyer, RemovesThePiecesThatFallInAndNothingElse) {
    Scene scene;
    InstallRuntimeSystems(scene);
    const glm::vec3 zone{0.0f, -6.0f, 0.0f};
    WidgetTemplates::MakeObjectDestroyer(scene, nullptr, zone);

    // The objects have no rigid body, so they stay 3 units above the zone until the test moves
    // them.
    auto falling = [&](const char* name, bool isPiece, bool isTrigger) {
        auto& object = scene.CreateObject(name);
        object.transform().SetPosition(zone + glm::vec3(0.0f, 3.0f, 0.0f));
        object.AddComponent<physics::SphereCollider>().SetTrigger(isTrigger);
        if (isPiece) object.AddComponent<CellItem>();
        // A handle turns false once its object is destroyed, where a plain pointer would dangle.
        return Handle<GameObject>(object);
    };
    auto piece = falling("Piece", true, true);
    auto solidPiece = falling("SolidPiece", true, false);
    auto ball = falling("LevelEndBall", false, false);
    auto crosshair = falling("Crosshair", false, true);

    scene.FrameSeconds(0.02);
    ASSERT_TRUE(piece && solidPiece && ball && crosshair) << "still above the zone";
    for (auto* h : {&piece, &solidPiece, &ball, &crosshair}) (*h)->transform().SetPosition(zone);
    scene.FrameSeconds(0.02);
    EXPECT_FALSE(piece);
    EXPECT_FALSE(solidPiece);
    EXPECT_TRUE(ball);
    EXPECT_TRUE(crosshair);
}
