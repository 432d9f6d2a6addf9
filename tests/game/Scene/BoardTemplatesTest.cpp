/*
 * Creates boards through the controller and examines the pieces that result: where their link
 * renderers end, which state their physics and markers start in, and whether the camera for each
 * width shows the front of the board. Positions are read from the live transforms, so template
 * geometry and board layout are tested together.
 */
#include "game/Scene/BoardTemplates.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/Scripts/Level/ContainerController.h"
#include "support/game/BoardWorld.h"

using namespace kv::engine;
using namespace kv::quill::gametemplate::level;
using kv::testing::BoardWorld;

namespace {
// The far end of a link piece: a cylinder of height 1 along its local +y, scaled to its length.
glm::vec3 FarEnd(const render::Renderer& link) {
    // Half the height from the centre; TransformPoint applies the link's own scale and rotation.
    return link.transform().TransformPoint(glm::vec3(0.0f, 0.5f, 0.0f));
}
// Compares in the board plane only; the height is left out.
void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}
}  // namespace

TEST(BoardTemplatesTest, LinkPiecesReachTheUpperNeighboursOfBothColumnKinds) {
    BoardWorld world;
    ASSERT_TRUE(world.Controller().CreateBoard(4, 3, std::vector<int>(12, 1), {}));
    struct Case { int uid, leftUp, up, rightUp; };
    // Both slots are in row 1 of a board 4 wide. From column 1 the upper diagonals lead to 4 and 6
    // in the same row; from column 2 they lead to 9 and 11 in the next. The straight link goes one
    // row up in both.
    for (const Case& c : {Case{5, 4, 9, 6}, Case{6, 9, 10, 11}}) {
        SCOPED_TRACE(c.uid);
        const auto& refs = world.PieceOf(c.uid)->sceneRefs();
        ExpectNear(FarEnd(*refs.leftRenderer), world.PieceOf(c.leftUp)->transform().position(), 1e-4f);
        ExpectNear(FarEnd(*refs.middleRenderer), world.PieceOf(c.up)->transform().position(), 1e-4f);
        ExpectNear(FarEnd(*refs.rightRenderer), world.PieceOf(c.rightUp)->transform().position(), 1e-4f);
    }
}

TEST(BoardTemplatesTest, APieceStartsAsATriggerWithoutGravityAndWithItsMarkersOff) {
    BoardWorld world;
    ASSERT_TRUE(world.Controller().CreateBoard(2, 1, {0, 1}, {}));
    // One frame passes first, so the state checked is the one a piece has in play.
    world.Step();
    CellItem& piece = *world.PieceOf(0);
    const auto& refs = piece.sceneRefs();
    EXPECT_TRUE(piece.gameObject().GetComponent<physics::Collider>()->isTrigger());
    EXPECT_FALSE(refs.rigidbody->useGravity());
    EXPECT_FALSE(refs.selectedParticle->gameObject().activeSelf());
    EXPECT_FALSE(refs.sameColorSelectedParticle->gameObject().activeSelf());
    for (const auto* p : {&refs.linkBlastParticle, &refs.linkBlastParticle2, &refs.paintParticle,
                          &refs.tutorialHighlightParticle})
        EXPECT_FALSE((*p)->isPlaying());
    EXPECT_TRUE(world.Controller().SlotOf(0)->GetCollider());
    // The piece hangs under its slot, so it follows when the slot moves.
    EXPECT_EQ(piece.transform().parent(), &world.Controller().SlotOf(0)->transform());
}

TEST(BoardTemplatesTest, TheCameraOfEachWidthSeesTheWholeWidthOfTheFirstTenRows) {
    for (int column : {9, 11, 13, 15}) {
        SCOPED_TRACE(column);
        BoardWorld world;
        ASSERT_TRUE(world.Controller().CreateBoard(column, 10, std::vector<int>(static_cast<std::size_t>(column * 10), 1), {}));
        const auto screen = world.camera->screen();
        // The four corners of the first ten rows; for width 9 these are 0, 8, 81 and 89.
        for (int uid : {0, column - 1, 9 * column, 10 * column - 1}) {
            const glm::vec3 p = world.camera->WorldToScreenPoint(world.PieceOf(uid)->transform().position());
            // A positive z means in front of the camera; without it the x and y limits would prove
            // little.
            EXPECT_GT(p.z, 0.0f) << uid;
            EXPECT_GT(p.x, 0.0f) << uid;
            EXPECT_LT(p.x, static_cast<float>(screen.width())) << uid;
            EXPECT_GT(p.y, 0.0f) << uid;
            EXPECT_LT(p.y, static_cast<float>(screen.height())) << uid;
        }
    }
}
