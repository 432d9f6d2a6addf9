/*
 * Drives single pieces on a built board and checks, frame by frame, their materials, link pieces,
 * particles, lamps, sounds and physics. The fixture builds the board through ContainerController,
 * a test calls a method on a CellItem, and world.Step then advances time so that the waits and
 * tweens begun by that call can move on. Some effects have to happen inside the call and others at
 * an exact frame, so the order of call, check and Step matters.
 */
#include "game/Scripts/Level/CellItem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/Scripts/Level/ContainerController.h"
#include "support/game/BoardWorld.h"

using namespace kv::engine;
using namespace kv::quill::gametemplate::level;
using kv::testing::BoardWorld;

namespace {
std::vector<int> Filled(int column, int row, int color = 1) {
    return std::vector<int>(static_cast<std::size_t>(column * row), color);
}

// One frame is 20 ms real, 50 ms of game time at the board's time scale: 0.2 s of game time is 4 frames.
struct PieceFixture : ::testing::Test {
    BoardWorld world;
    SoundController& sound = *world.Resolve<SoundController>();

    void Build(int column, int row, int color = 1) {
        ASSERT_TRUE(world.Controller().CreateBoard(column, row, Filled(column, row, color), {}));
    }
    // Dereferences at once, so ask only for a place that has a piece.
    CellItem& Piece(int uid) { return *world.PieceOf(uid); }
    bool Shown(const Handle<render::Renderer>& link) { return link->gameObject().activeSelf(); }
    std::size_t Sounds(SoundType type) {
        std::size_t n = 0;
        for (const auto& play : world.audio->plays())
            if (play.clip == "sound" + std::to_string(static_cast<int>(type))) ++n;
        return n;
    }
};
}  // namespace

TEST_F(PieceFixture, TheRecolourWaveMovesAColumnEveryPointTwoSecondsOfGameTime) {
    Build(9, 3);
    const auto newLook = world.materials->MaterialOf(5);
    const int landing = 2;  // row 0, column 2
    std::vector<tasks::Task<>> waves;
    for (int uid = 9; uid < 18; ++uid)
        waves.push_back(Piece(uid).ColoredAnimationWithUid(0.2f, 0.35f, 9, landing, sound, 5, newLook));
    for (int uid = 9; uid < 18; ++uid) EXPECT_EQ(Piece(uid).GetColorId(), 5) << "the colour id changes at once";
    // The landing column waits for nothing: sound, look and paint burst come inside the call.
    EXPECT_EQ(Sounds(SoundType::colored), 1u);
    EXPECT_TRUE(Piece(9 + landing).sceneRefs().paintParticle->isPlaying());
    EXPECT_EQ(Piece(9 + landing).sceneRefs().paintParticle->startColor(),
              newLook->GetColor(render::Material::kBaseColor).WithAlpha(1.0f));

    // Column 7 is 5 steps away, changes at frame 20 and ends its pulse 14 frames later, at frame
    // 34, where the loop stops. Column 8 changes at frame 24 and is still pulsing then. Frame 0
    // checks the state before any time has passed.
    for (int frame = 0; frame <= 34; ++frame) {
        if (frame > 0) world.Step();
        for (int c = 0; c < 9; ++c) {
            // Column 7 changes at frame 20: 1.0 s of game time, 0.4 s of real time.
            const int changesAt = 4 * std::abs(c - landing);
            const bool changed = Piece(9 + c).sceneRefs().renderer->sharedMaterial() == newLook;
            EXPECT_EQ(changed, frame >= changesAt) << "frame " << frame << " column " << c;
            // Each piece's pulse ends 0.7 s of game time after it changed.
            EXPECT_EQ(waves[static_cast<std::size_t>(c)].IsCompleted(), frame >= changesAt + 14)
                << "frame " << frame << " column " << c;
        }
    }
    EXPECT_EQ(Sounds(SoundType::colored), 9u);
}

TEST_F(PieceFixture, TheBlastLiftsThenBurstsFromBothWallsInward) {
    Build(9, 3);
    for (int uid = 0; uid < 9; ++uid) Piece(uid).MatchAnimation(0.2f, 0.35f, 9, 4, sound);
    EXPECT_EQ(Piece(0).gameObject().layer(), Layers::NameToLayer("FallObject"));
    // The middle column is 4 steps from a wall and bursts at frame 10 + 16 = 26, so the 27 frames
    // below cover the last change and one more.
    const int steps[] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
    // The lift takes 0.5 s (10 frames), then 0.2 s (4 frames) per column from the nearer wall.
    for (int frame = 1; frame <= 27; ++frame) {
        world.Step();
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(Shown(Piece(c).sceneRefs().middleRenderer), frame < 10 + 4 * steps[c])
                << "frame " << frame << " column " << c;
        // The height is read from the middle column because its burst is still 16 frames away: the
        // lift has just ended and the piece is still shown.
        if (frame == 10) {
            EXPECT_NEAR(Piece(4).transform().position().y, 0.15f, 1e-5f);
        }
    }
    EXPECT_EQ(Sounds(SoundType::blast), 9u);
    EXPECT_FALSE(Shown(Piece(4).sceneRefs().leftRenderer) || Shown(Piece(4).sceneRefs().rightRenderer));
    EXPECT_TRUE(Piece(4).sceneRefs().linkBlastParticle->isPlaying());
    // The second burst is tinted through its own material copy.
    EXPECT_EQ(Piece(4).sceneRefs().linkBlastParticle2->renderer().sharedMaterial()->GetColor(render::Material::kBaseColor),
              world.materials->MaterialOf(1)->GetColor(render::Material::kBaseColor));
    // Two pieces must not share the burst's material, or tinting one would tint the other as well.
    EXPECT_NE(Piece(4).sceneRefs().linkBlastParticle2->renderer().sharedMaterial(),
              Piece(3).sceneRefs().linkBlastParticle2->renderer().sharedMaterial());
}

TEST_F(PieceFixture, PreviewsEndInThePiecesOwnMaterial) {
    Build(4, 2);
    CellItem& piece = Piece(5);
    const auto own = world.materials->MaterialOf(1);
    const auto held = world.materials->MaterialOf(6);
    const auto& refs = piece.sceneRefs();

    piece.ChangeSelected(true, held);
    EXPECT_EQ(refs.renderer->sharedMaterial(), held);
    EXPECT_TRUE(refs.selectedParticle->gameObject().activeSelf());
    // Letting go restores the piece's own material although held is passed again: with false the
    // argument must not become the new look.
    piece.ChangeSelected(false, held);
    EXPECT_EQ(refs.renderer->sharedMaterial(), own);
    EXPECT_FALSE(refs.selectedParticle->gameObject().activeSelf());

    // Setup, unlike the preview, replaces the piece's own material, and it has to reach the three
    // link renderers as well as the main one.
    piece.Setup(held);
    EXPECT_EQ(piece.CurrentMaterial(), held);
    for (const auto* r : {&refs.leftRenderer, &refs.middleRenderer, &refs.rightRenderer, &refs.renderer})
        EXPECT_EQ((*r)->sharedMaterial(), held);

    piece.ActiveSameColorSelected(true);
    EXPECT_TRUE(refs.sameColorSelectedParticle->gameObject().activeSelf());
    piece.ActiveSameColorSelected(false);
    EXPECT_FALSE(refs.sameColorSelectedParticle->gameObject().activeSelf());
    piece.OpenTutorialHighlight();
    EXPECT_TRUE(refs.tutorialHighlightParticle->isPlaying());
    piece.CloseTutorialHighlight();
    EXPECT_FALSE(refs.tutorialHighlightParticle->isEmitting());

    piece.SetupBaseColor(render::Color(0.1f, 0.2f, 0.3f));
    for (const auto* r : {&refs.leftRenderer, &refs.middleRenderer, &refs.rightRenderer, &refs.renderer}) {
        // A fresh block for each renderer keeps a colour read from one from passing for another's.
        // The tint is looked for in the block, not in the material, which other pieces of the same
        // colour use too.
        render::MaterialPropertyBlock block;
        (*r)->GetPropertyBlock(block);
        EXPECT_EQ(block.GetColor(render::Material::kBaseColor), render::Color(0.1f, 0.2f, 0.3f));
    }
    EXPECT_EQ(refs.uidText->text(), "5");
}

TEST_F(PieceFixture, ALinkPieceHiddenOnceIsNeverShownAgain) {
    Build(4, 3);
    // A first-column piece keeps its left link and a last-column one its right link, neighbour or not.
    EXPECT_TRUE(Shown(Piece(4).sceneRefs().leftRenderer));
    EXPECT_TRUE(Shown(Piece(7).sceneRefs().rightRenderer));
    // The top row has nothing above: no middle link; an even column there has no RightUp either.
    EXPECT_FALSE(Shown(Piece(8).sceneRefs().middleRenderer));
    EXPECT_FALSE(Shown(Piece(10).sceneRefs().rightRenderer));
    // Uid 9 is in an odd column, whose upper side neighbours, 8 and 10, lie in its own row, so it
    // has both side links even in the top row.
    EXPECT_TRUE(Shown(Piece(9).sceneRefs().leftRenderer) && Shown(Piece(9).sceneRefs().rightRenderer));
    EXPECT_TRUE(Shown(Piece(5).sceneRefs().middleRenderer));

    // Slot 9 is the Up of slot 5. The test only marks its model, so SetupLinkActivation has to run
    // for the links to follow. The side links of 5 lead to 4 and 6, which are still live, and must
    // stay.
    auto& upOfFive = *world.Controller().SlotOf(9)->ItemModel();
    upOfFive.IsDestroy = true;
    world.Controller().SetupLinkActivation();
    EXPECT_FALSE(Shown(Piece(5).sceneRefs().middleRenderer));
    EXPECT_TRUE(Shown(Piece(5).sceneRefs().leftRenderer) && Shown(Piece(5).sceneRefs().rightRenderer));
    // With slot 9 live again the middle link still stays off: the refresh can hide a link but does
    // not bring it back.
    upOfFive.IsDestroy = false;
    world.Controller().SetupLinkActivation();
    EXPECT_FALSE(Shown(Piece(5).sceneRefs().middleRenderer));
}

TEST_F(PieceFixture, AWallPieceLightsTheLampItsRayMeetsInItsColoursLight) {
    Build(9, 3, 3);
    world.Step(80);  // the build's lamp show has ended
    const auto& platform = *world.stage->sceneRefs().lightPlatforms[0];
    // The lamps must be dark before the calls below, or one left over from the show would pass for
    // one lit by a ray.
    for (const auto& lamp : platform.SideLampsLeft) ASSERT_FALSE(lamp->Particle()->isPlaying());
    for (const auto& lamp : platform.SideLampsRight) ASSERT_FALSE(lamp->Particle()->isPlaying());

    Piece(4).PlaySideBlockParticle(false, false);
    Piece(9).PlaySideBlockParticle(true, false);   // row 1, first column
    Piece(26).PlaySideBlockParticle(false, true);  // row 2, last column
    // The lamp index matches the row here: uid 9 is in row 1 and uid 26 in row 2, while uid 4 asks
    // for neither side and lights nothing. One index reads both sides, so the right needs at least
    // as many lamps as the left.
    for (int k = 0; k < static_cast<int>(platform.SideLampsLeft.size()); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(platform.SideLampsLeft[static_cast<std::size_t>(k)]->Particle()->isPlaying(), k == 1);
        EXPECT_EQ(platform.SideLampsRight[static_cast<std::size_t>(k)]->Particle()->isPlaying(), k == 2);
    }
    EXPECT_EQ(platform.SideLampsLeft[1]->Particle()->renderer().sharedMaterial(), world.materials->LightMaterialOf(3));
    EXPECT_EQ(platform.SideLampsRight[2]->Particle()->renderer().sharedMaterial(), world.materials->LightMaterialOf(3));
}

TEST_F(PieceFixture, AReleasedPieceFallsTowardsThePlayerAfterAMoment) {
    Build(9, 3);
    for (int uid = 0; uid < 27; ++uid) Piece(uid).SetOpenGravity(9);
    world.Step(2);  // 0.1 s of game time
    EXPECT_FALSE(Piece(0).sceneRefs().rigidbody->useGravity());
    // While it waits the piece is a trigger without gravity. By the next frame both have switched,
    // so it is solid once it falls.
    EXPECT_TRUE(Piece(0).gameObject().GetComponent<physics::Collider>()->isTrigger());
    world.Step();  // 0.15 s
    for (int uid = 0; uid < 27; ++uid) {
        SCOPED_TRACE(uid);
        const auto& body = *Piece(uid).sceneRefs().rigidbody;
        EXPECT_TRUE(body.useGravity());
        EXPECT_FALSE(Piece(uid).gameObject().GetComponent<physics::Collider>()->isTrigger());
        // The sideways speed may lie anywhere from -0.5 to 0.6, while z is -3 for the whole board,
        // which points towards the lower rows.
        EXPECT_GE(body.velocity().x, -0.5f);
        EXPECT_LE(body.velocity().x, 0.6f);
        EXPECT_FLOAT_EQ(body.velocity().z, -3.0f);
    }
    // One sideways speed shared by the whole board would pass the range check above but fails
    // here.
    EXPECT_NE(Piece(0).sceneRefs().rigidbody->velocity().x, Piece(1).sceneRefs().rigidbody->velocity().x);
}
