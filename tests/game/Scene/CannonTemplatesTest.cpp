/*
 * Builds the cannon in an empty scene and checks that its parts are connected, that the layers and
 * the animator parameter it relies on exist, and that its balls have the right size and place
 * relative to the board.
 */
#include "game/Scene/CannonTemplates.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/core/Layers.h"
#include "engine/render/Material.h"

using namespace kv::engine;
using kv::quill::game::scene::CannonTemplates;
using kv::quill::gametemplate::Objects::ThrowBall;

TEST(CannonTemplates, TheCannonIsWiredAndItsBallsAreAboutOneSlotWide) {
    Scene scene;
    InstallRuntimeSystems(scene);
    auto cannon = CannonTemplates::MakeCannon(scene);
    const auto& refs = cannon.throwBall->references();
    EXPECT_TRUE(refs.root && refs.throwPoint && refs.scalePoint && refs.ballTemplate && refs.cannonRenderer &&
                refs.cannonAnimator && refs.throwParticle && refs.throwParticle2 && refs.rangeParticle &&
                refs.rangeParticleArea && refs.lineRenderer);
    // Both points hang directly under the root, so they move and scale with it.
    EXPECT_EQ(refs.throwPoint->parent(), refs.root.get());
    EXPECT_EQ(refs.scalePoint->parent(), refs.root.get());
    // NameToLayer gives -1 for a name that is not defined.
    EXPECT_NE(Layers::NameToLayer("LevelEndObject"), -1);
    EXPECT_NE(Layers::NameToLayer("FallObject"), -1);

    const auto& animatorParams = cannon.animator->parameters();
    // Exactly one parameter, so the name check below covers the whole list.
    ASSERT_EQ(animatorParams.size(), 1u);
    EXPECT_EQ(animatorParams[0].name, "Shoot");
    EXPECT_TRUE(cannon.ballTemplate->GetComponent<render::MeshRenderer>()->sharedMaterial()->HasColor(
        render::Material::kBaseColor));
    EXPECT_FALSE(cannon.ballTemplate->activeInHierarchy()) << "a template, not a ball in play";

    // A ball at its normal scale under the root: a little under the board's 0.5 slot spacing.
    const float diameter = ThrowBall::kBallScale * refs.root->lossyScale().x;
    // Reads x alone, from the world scale, so scaling above the root counts too.
    EXPECT_GT(diameter, 0.4f);
    EXPECT_LT(diameter, 0.5f);
    // The current ball sits in front of the backup, the backup off to the side and behind.
    EXPECT_LT(refs.scalePoint->position().x, refs.throwPoint->position().x);
    // A smaller z is nearer the player.
    EXPECT_LT(refs.scalePoint->position().z, refs.throwPoint->position().z);
}
