/*
 * Follows the cannon's two balls through throws, swaps, refills, new boards and the level-end
 * payout, frame by frame. A throw waits 0.35 s, flies for 0.4 s and then reports the landing; the
 * landing's handler promotes the backup and asks for a refill, which appears 0.5 s later and
 * scales in for 0.2 s. The tests step to either side of these moments and check when CanSwap
 * allows a swap. Fed supplies a loaded cannon and a target, and counts landings.
 */
#include "game/Scripts/Objects/ThrowBall.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Scripts/Level/ContainerItem.h"
#include "tests/game/Scripts/Objects/CannonWorld.h"

using namespace kv::engine;
using kv::quill::gametemplate::Objects::ThrowBall;
using kv::testing::CannonWorld;
using kv::testing::CoinRecorder;

namespace {
constexpr float kEps = 1e-4f;

// Compares each axis on its own, so a miss on one axis cannot be hidden by the other two.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(kEps))); }

// A world with fed balls, ten moves and a slot to aim at.
struct Fed : CannonWorld {
    GameObject* slot;
    int landings = 0;
    Fed() {
        // Ten moves keep the new backups visible, since they are hidden at one move or fewer.
        moves->UpdateMoveCount(10);
        NewBoard(1, 2);
        slot = &scene.CreateObject("Slot");
        slot->transform().SetPosition({3.0f, 0.0f, 2.0f});
    }
    void Throw(std::function<void()> extra = {}) {
        // The callback runs many frames after this call returns, so extra is captured by value. It
        // runs after the count, so it sees its own landing already counted.
        ball().ThrowTheBall(slot->transform(), [this, extra] {
            ++landings;
            if (extra) extra();
        }, sound);
    }
};
}  // namespace

TEST(ThrowBall, AtBoardSpeedTheBallLeavesAfterAThirdOfASecondAndLandsFourTenthsLater) {
    Fed w;
    GameObject* flying = w.currentBallObject();
    ASSERT_NE(flying, nullptr);
    Handle<GameObject> flyingHandle(flying);
    const glm::vec3 start = flying->transform().position();
    bool aliveAtLanding = false, currentAtLanding = false;
    glm::vec3 whereAtLanding{0.0f};
    w.Throw([&] {
        // The handle is tested first, so the plain pointer is only followed while the ball exists.
        // It must still be there because the landing's handler may read its colour and position.
        aliveAtLanding = flyingHandle && !flying->IsDestroyPending();
        currentAtLanding = w.ball().GetCurrentBall();
        whereAtLanding = flying->transform().position();
    });
    // The animation is triggered within the throw call itself, seven frames before the ball
    // leaves.
    EXPECT_EQ(w.cannon.animator->triggerLog(), std::vector<std::string>{"Shoot"});

    w.Step(6);  // 0.30 s
    EXPECT_EQ(w.Shots(), 0);
    EXPECT_TRUE(Near(flying->transform().position(), start));
    w.Step();  // 0.35 s: the shot
    EXPECT_EQ(w.Shots(), 1);
    EXPECT_NEAR(w.RealTime(), 0.35, 1e-9);
    w.Step();
    EXPECT_FALSE(Near(flying->transform().position(), start)) << "it is on its way";
    EXPECT_FALSE(w.ball().CanSwap());

    w.Step(6);  // 0.70 s
    EXPECT_EQ(w.landings, 0);
    w.Step();  // 0.75 s = 0.35 + 0.4
    EXPECT_EQ(w.landings, 1);
    EXPECT_NEAR(w.RealTime(), 0.75, 1e-9);
    EXPECT_TRUE(aliveAtLanding) << "the landing comes before the ball goes";
    EXPECT_TRUE(currentAtLanding);
    EXPECT_TRUE(Near(whereAtLanding, w.slot->transform().position()));
    EXPECT_FALSE(w.ball().GetCurrentBall()) << "no current ball until the backup is promoted";
    EXPECT_FALSE(flyingHandle) << "destroyed at the end of the landing frame";
    EXPECT_TRUE(w.ball().GetBackupBall());
}

TEST(ThrowBall, AThrowAtASlotRaisesTheLandingWithThatSlot) {
    Fed w;
    auto& slot = w.slot->AddComponent<kv::quill::gametemplate::level::ContainerItem>();
    std::vector<kv::quill::gametemplate::level::ContainerItem*> landed;
    bool ballAlive = false;
    GameObject* flying = w.currentBallObject();
    // This overload of ThrowTheBall takes the slot's component and reports through onJumpComplete
    // in place of a callback.
    w.ball().onJumpComplete.AddListener([&](kv::quill::gametemplate::level::ContainerItem& item) {
        landed.push_back(&item);
        ballAlive = !flying->IsDestroyPending();
    });
    w.ball().ThrowTheBall(w.slot->transform(), slot, w.sound);
    // The same timing as with a callback: frame 14 is 0.70 s, one frame before the landing.
    w.Step(14);
    EXPECT_TRUE(landed.empty());
    w.Step();
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0], &slot);
    EXPECT_TRUE(ballAlive);

    // A slot gone with its board before the ball leaves: nothing flies, nothing lands.
    w.NewBoard(1, 2);
    auto& other = w.scene.CreateObject("OtherSlot");
    auto& otherSlot = other.AddComponent<kv::quill::gametemplate::level::ContainerItem>();
    w.ball().ThrowTheBall(other.transform(), otherSlot, w.sound);
    // The slot goes before any frame has run, so the throw is still waiting. Thirty frames are
    // twice the usual time to a landing, and the ball must still be held after them.
    w.scene.Destroy(other);
    w.Step(30);
    EXPECT_EQ(landed.size(), 1u);
    EXPECT_TRUE(w.ball().GetCurrentBall());
}

TEST(ThrowBall, ASwapDuringTheWaitGoesAheadAndTheSwappedBallIsTheOneThatFliesAndIsResolved) {
    Fed w;
    GameObject* oldBackup = w.backupBallObject();
    int resolvedColor = -1;
    glm::vec3 oldBackupAtLanding{0.0f};
    w.Throw([&] {
        resolvedColor = w.ball().GetCurrentBallColorId();
        oldBackupAtLanding = oldBackup->transform().position();
        w.Resolve(3);
    });
    w.Step(3);
    // Busy starts when the ball leaves at 0.35 s, not when the throw is ordered, so at 0.15 s a
    // swap is still allowed.
    ASSERT_TRUE(w.ball().CanSwap());
    w.ball().ChangeTheBall();
    EXPECT_EQ(w.ball().GetCurrentBallColorId(), 2);
    EXPECT_EQ(w.ball().currentBallObject(), oldBackup);

    w.Step(5);  // 0.40 s: in flight, the swap still moving the other ball
    w.Step(4);  // 0.60 s: the swap has finished (0.4 s real), the ball is still in the air
    // The swap ran from 0.15 s to 0.55 s, so at 0.60 s only the throw can be what refuses this
    // second one. Sharing one busy flag between them would let it through.
    w.ball().ChangeTheBall();
    EXPECT_EQ(w.ball().GetCurrentBallColorId(), 2) << "a swap's completion does not clear the throw's busy";

    w.Step(3);  // 0.75 s: landed
    ASSERT_EQ(w.landings, 1);
    EXPECT_EQ(resolvedColor, 2);
    // The throw picks its ball when it fires, so the swapped ball reaches the slot although the
    // swap was still running when it left.
    EXPECT_TRUE(Near(oldBackupAtLanding, w.slot->transform().position()));
}

TEST(ThrowBall, AfterTheLandingASwapWaitsUntilTheNewBackupHasScaledIn) {
    Fed w;
    w.Throw([&] { w.Resolve(3); });
    w.Step(15);  // landed at 0.75 s; the new backup comes 0.5 s later
    ASSERT_EQ(w.landings, 1);
    EXPECT_EQ(w.ball().GetCurrentBallColorId(), 2);
    w.Step(9);  // 1.20 s
    EXPECT_FALSE(w.ball().GetBackupBall());
    w.Step();  // 1.25 s: made, scaling in for 0.2 s of real time
    ASSERT_TRUE(w.ball().GetBackupBall());
    EXPECT_EQ(w.ball().GetBackUpBallColorId(), 3);
    w.Step(2);
    // At 1.35 s the backup exists but is halfway through its 0.2 s of scaling, so having two balls
    // is not enough for a swap.
    w.ball().ChangeTheBall();
    EXPECT_EQ(w.ball().GetCurrentBallColorId(), 2) << "refused while the backup scales in";
    w.Step(2);  // 1.45 s: in place
    EXPECT_NEAR(w.ball().backupBallObject()->transform().localScale().x, ThrowBall::kBallScale, kEps);
    w.ball().ChangeTheBall();
    EXPECT_EQ(w.ball().GetCurrentBallColorId(), 3);
    EXPECT_EQ(w.ball().GetBackUpBallColorId(), 2);
    EXPECT_FALSE(w.ball().CanSwap()) << "now the swap itself is running";
    // Eight frames are the 0.4 s of a swap, after which both balls sit exactly on their points.
    w.Step(8);
    EXPECT_TRUE(w.ball().CanSwap());
    EXPECT_TRUE(Near(w.currentBallObject()->transform().position(), w.cannon.throwPoint->position()));
    EXPECT_TRUE(Near(w.backupBallObject()->transform().position(), w.cannon.scalePoint->position()));
}

TEST(ThrowBall, AThrowBeforeTheLastRefillIsStillRefusedASwapWhileItFlies) {
    // Input reopens before the refill of the previous throw appears; that refill must not free the swap
    // while the next ball is in the air.
    Fed w;
    w.Throw([&] { w.Resolve(3); });
    w.Step(15);  // first landing at 0.75 s
    // Thrown at 0.75 s, this ball leaves at 1.10 s, while the first refill appears at 1.25 s and
    // is in place by 1.45 s, in the middle of the flight.
    w.Throw([&] { w.Resolve(0); });
    w.Step(8);  // 1.15 s: the second ball has left
    w.Step(6);  // 1.45 s: the first refill has scaled in meanwhile
    ASSERT_TRUE(w.ball().GetBackupBall());
    EXPECT_FALSE(w.ball().CanSwap());
    w.Step(2);  // 1.55 s: the second ball lands and the refill is consumed
    EXPECT_EQ(w.landings, 2);
    // Landing promotes the backup at once and the next refill is 0.5 s away, so there is nothing
    // to swap with yet.
    EXPECT_FALSE(w.ball().CanSwap());
}

TEST(ThrowBall, TheRefillLooksAgainWhenItFiresAndMakesOneBackupOnly) {
    Fed w;
    w.Throw([&] {
        w.Resolve(3);
        w.ball().InstantiateNewBall(w.Colour(0), 0);  // a second feed before the first refill appears
    });
    // Both refills fall due by 1.25 s. The first makes the ball of colour 3; the second finds the
    // place taken and makes nothing, which would otherwise leave three balls.
    w.Step(30);
    EXPECT_EQ(w.BallCount(), 2);
    EXPECT_EQ(w.ball().GetBackUpBallColorId(), 3);
    w.ball().InstantiateNewBall(w.Colour(0), 0);  // held: nothing
    // Twelve frames, 0.6 s, outlast the refill's 0.5 s wait, so a ball made by mistake would have
    // shown up.
    w.Step(12);
    EXPECT_EQ(w.BallCount(), 2);
    EXPECT_EQ(w.ball().GetBackUpBallColorId(), 3);
}

TEST(ThrowBall, OneMoveOrFewerMakesTheNewBackupHidden) {
    struct Case {
        int moves;
        bool shown;
    };
    for (const Case c : {Case{2, true}, Case{1, false}, Case{0, false}}) {
        Fed w;
        w.moves->UpdateMoveCount(c.moves);
        // Neither the throw nor Resolve changes the move count, so the refill is judged by the
        // number set just above.
        w.Throw([&] { w.Resolve(3); });
        // Stops at 1.30 s, one frame after the refill appears at 1.25 s.
        w.Step(26);
        ASSERT_TRUE(w.ball().GetBackupBall()) << c.moves;
        EXPECT_EQ(w.ball().backupBallObject()->activeSelf(), c.shown) << c.moves;

        // The level-end shot's backup follows the same rule.
        auto promote = w.ball().JumpTheBall(0.1f);
        w.Step(2);
        // Wait for the promotion to finish, so that the backup place is empty for the level-end
        // ball. That one is made within its call, with no frame to wait for.
        ASSERT_TRUE(promote.IsCompleted());
        w.ball().InstantiateNewBallLevelEnd(w.Colour(0), 0);
        EXPECT_EQ(w.ball().backupBallObject()->activeSelf(), c.shown) << "level end, " << c.moves;
    }
}

TEST(ThrowBall, ALevelThatHasEndedRefusesSwapsUntilPlayGoesOnOrTheNextFeed) {
    Fed w;
    w.ball().OnLevelEnd(true);
    EXPECT_FALSE(w.ball().CanSwap());
    // CanSwap only reports; the call itself has to refuse as well, which the unchanged colour 1
    // shows.
    w.ball().ChangeTheBall();
    EXPECT_EQ(w.ball().GetCurrentBallColorId(), 1);
    w.ball().OnLevelEnd(false);
    EXPECT_TRUE(w.ball().CanSwap());

    w.ball().OnLevelEnd(true);
    w.ball().InstantiateNewBall(w.Colour(0), 0);  // the feed of extra moves: a backup is held, so no ball
    EXPECT_TRUE(w.ball().CanSwap());

    w.ball().OnLevelEnd(true);
    w.NewBoard(0, 3);
    EXPECT_TRUE(w.ball().CanSwap());
}

TEST(ThrowBall, ANewBoardMidSwapReseatsBothBallsAndFreesTheSwap) {
    Fed w;
    w.ball().ChangeTheBall();
    // Stops 0.15 s into a swap of 0.4 s, with both balls between their places. NewBoard kills the
    // moving tweens, so the feed has to set the positions itself.
    w.Step(3);
    GameObject* a = w.currentBallObject();
    GameObject* b = w.backupBallObject();
    w.NewBoard(0, 3);
    EXPECT_TRUE(w.ball().CanSwap());
    EXPECT_EQ(w.currentBallObject(), a) << "balls are kept, not remade";
    EXPECT_EQ(w.backupBallObject(), b);
    w.Step(10);
    EXPECT_TRUE(Near(a->transform().position(), w.cannon.throwPoint->position()));
    EXPECT_TRUE(Near(b->transform().position(), w.cannon.scalePoint->position()));
    // Names follow the role and not the object: this ball was made as the backup and took over as
    // current in the swap.
    EXPECT_EQ(a->name(), "CURRENT BALL");
    EXPECT_EQ(b->name(), "BACKUP BALL");
    EXPECT_EQ(a->GetComponent<render::Renderer>()->sharedMaterial(), w.Colour(0));
}

TEST(ThrowBall, WorkOfAnOldBoardNeverActsOnTheNext) {
    {  // a throw still waiting to leave
        Fed w;
        w.Throw();
        // At 0.15 s the shot has not been fired, so the waiting part of the throw has to notice
        // the new board by itself.
        w.Step(3);
        w.NewBoard(0, 3);
        w.Step(30);
        EXPECT_EQ(w.landings, 0);
        EXPECT_EQ(w.Shots(), 0);
        EXPECT_TRUE(w.ball().GetCurrentBall());
        EXPECT_TRUE(Near(w.currentBallObject()->transform().position(), w.cannon.throwPoint->position()));
        EXPECT_TRUE(w.ball().CanSwap());
    }
    {  // a ball in the air: the new board's tween kill stops it, the ball comes back
        Fed w;
        w.Throw();
        // At 0.50 s the ball has left at 0.35 s and would land at 0.75 s.
        w.Step(10);
        w.NewBoard(0, 3);
        w.Step(30);
        EXPECT_EQ(w.landings, 0);
        EXPECT_EQ(w.BallCount(), 2);
        EXPECT_TRUE(Near(w.currentBallObject()->transform().position(), w.cannon.throwPoint->position()));
        EXPECT_TRUE(w.ball().CanSwap());
    }
    {  // a refill still pending
        CannonWorld w;
        w.moves->UpdateMoveCount(10);
        w.NewBoard(1, 2);
        w.ball().JumpTheBall();
        w.ball().InstantiateNewBall(w.Colour(3), 3);
        w.Step(4);
        w.scene.GetSystem<tween::TweenManager>()->KillAll();
        // Only the current ball is fed. NewBoard would also fill the backup place, and then a late
        // refill would make nothing anyway and the check below would prove nothing.
        w.ball().InstantiateThrowBall(w.Colour(0), 0);  // a board whose backup comes later
        // One second, well past the 0.5 s the old refill had to wait.
        w.Step(20);
        EXPECT_FALSE(w.ball().GetBackupBall()) << "the old board's refill made nothing";
    }
}

TEST(ThrowBall, WithNoBallToFireTheLandingStillComesAndNothingDangles) {
    CannonWorld w;
    w.moves->UpdateMoveCount(10);
    auto& slot = w.scene.CreateObject("Slot");
    // White is the answer while there is no current ball to read a colour from.
    EXPECT_EQ(w.ball().GetColor(), render::Color::White());
    w.ball().JumpTheBall();  // no backup: nothing
    EXPECT_FALSE(w.ball().GetCurrentBall());
    int landings = 0;
    w.ball().ThrowTheBall(slot.transform(), [&] { ++landings; }, w.sound);
    w.Step(6);
    EXPECT_EQ(landings, 0);
    // NewBoard was not called, so the time scale is not 2.5 here, yet this is the same seventh
    // frame, 0.35 s, on which a ball leaves at board speed. With nothing to fly, the 0.4 s of
    // flight are skipped.
    w.Step();
    EXPECT_EQ(landings, 1) << "at the moment the ball would have left";
    EXPECT_EQ(w.BallCount(), 0);
}

TEST(ThrowBall, ColourReadsAndTheRangeLook) {
    Fed w;
    EXPECT_EQ(w.ball().GetColor(), w.Colour(1)->GetColor(render::Material::kBaseColor));
    w.ball().SetupThrowParticleColor();
    EXPECT_EQ(w.cannon.throwParticle->startColor(), w.ball().GetColor());
    EXPECT_EQ(w.cannon.throwParticle2->startColor(), w.ball().GetColor());
    const render::Color red{1, 0, 0, 1};
    w.ball().ChangeTrajectoryColor(red);
    EXPECT_EQ(w.cannon.aimLine->sharedMaterial()->GetColor(render::Material::kColor), red);

    // A copy of the material list, kept to show that the high-range look replaces it and the
    // low-range look brings back the same materials.
    const auto low = w.cannon.body->sharedMaterials();
    w.ball().ChangeHighRangeCannon();
    EXPECT_TRUE(w.cannon.rangeParticle->isPlaying());
    EXPECT_TRUE(w.cannon.rangeParticleArea->isPlaying());
    EXPECT_NE(w.cannon.body->sharedMaterials(), low);
    w.ball().ChangeLowRangeCannon();
    EXPECT_FALSE(w.cannon.rangeParticle->isPlaying());
    EXPECT_EQ(w.cannon.body->sharedMaterials(), low);

    auto& crosshair = w.scene.CreateObject("Crosshair");
    // Equal offsets on x and z put the target on the diagonal, so the cannon must face (1, 0, 1)
    // normalised.
    crosshair.transform().SetPosition(w.ball().transform().position() + glm::vec3(2.0f, 0.0f, 2.0f));
    w.ball().LookAtTarget(crosshair.transform());
    EXPECT_TRUE(Near(w.ball().transform().forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f))));
}

TEST(ThrowBall, LevelEndWithThreeMovesPaysThreeCoinsAndCountsTheMovesDown) {
    Fed w;
    w.moves->UpdateMoveCount(3);
    w.Throw();  // the level's own throws hand the cannon its sound service
    w.Step(20);
    w.Resolve(3);
    w.Step(20);
    // The throw above has already played one shot, so only the difference counts for the level
    // end.
    const int shotsBefore = w.Shots();

    // The routine works over many frames on a reference to this recorder, so the recorder must
    // live until the routine is over.
    CoinRecorder coins;
    coins.moves = w.moves;
    const glm::vec3 cannon = w.ball().transform().position();
    auto routine = w.ball().InstantiateNewBall(coins);
    // The time scale is raised within the call, before the first frame.
    EXPECT_FLOAT_EQ(w.scene.time().timeScale(), 3.5f);
    for (int i = 0; i < 100 && !routine.IsCompleted(); ++i) w.Step();
    ASSERT_TRUE(routine.IsCompleted());
    EXPECT_FALSE(routine.IsFaulted());

    ASSERT_EQ(coins.coins.size(), 3u);
    const glm::vec3 target = cannon + glm::vec3(-1.0f, 0.0f, 5.0f);
    for (std::size_t i = 0; i < coins.coins.size(); ++i) {
        const auto& c = coins.coins[i];
        EXPECT_EQ(c.coinCount, 1);
        EXPECT_TRUE(c.isLevelEnd);
        EXPECT_EQ(c.lastItemIndex, 1);
        EXPECT_TRUE(Near(c.position, target)) << i;
        // The counter reads 3, 2 and 1 at the three coins, since each is asked for before its own
        // move is taken off.
        EXPECT_EQ(c.movesShown, 3 - static_cast<int>(i)) << "the coin comes before the move is counted";
    }
    EXPECT_EQ(w.moves->GetMoveCount(), 0);
    EXPECT_EQ(w.moves->references().MoveCountText->text(), "0");
    EXPECT_FLOAT_EQ(w.scene.time().timeScale(), 3.5f);
    EXPECT_EQ(w.Shots() - shotsBefore, 3);

    // The fired balls are physical bodies on their own layer, off the cannon's root.
    int bodies = 0;
    // Fired balls have been detached from the cannon, so they are found among the scene's roots
    // and BallCount no longer includes them.
    for (const auto& root : w.scene.roots())
        if (auto* body = root->GetComponent<physics::Rigidbody>()) {
            ++bodies;
            EXPECT_TRUE(body->useGravity());
            EXPECT_EQ(root->layer(), Layers::NameToLayer("LevelEndObject"));
            EXPECT_FALSE(root->GetComponent<physics::SphereCollider>()->isTrigger());
            EXPECT_FLOAT_EQ(root->GetComponent<physics::SphereCollider>()->material().bounciness, 0.55f);
        }
    EXPECT_EQ(bodies, 3);
    ASSERT_TRUE(w.ball().GetBackupBall());
    EXPECT_FALSE(w.ball().backupBallObject()->activeSelf()) << "no move is left for it";
    w.Step(120);  // 6 s of real time, 21 of game time
    int left = 0;
    for (const auto& root : w.scene.roots()) left += root->GetComponent<physics::Rigidbody>() ? 1 : 0;
    EXPECT_EQ(left, 0) << "each goes 5 s of game time after it left";
}

// However many moves are left, the level-end throws end: the first ones fly, the coins of the rest are
// paid at once after them.
TEST(ThrowBall, LevelEndThrowsAreBoundedAndEveryMoveLeftIsStillPaid) {
    // The limit itself leaves nothing over to pay at once, 1000 leaves a remainder, and the
    // largest int shows that neither the work nor the sum depends on the size of the count.
    for (const int moves : {ThrowBall::kMostLevelEndThrows, 1000, std::numeric_limits<int>::max()}) {
        Fed w;
        w.moves->UpdateMoveCount(moves);
        CoinRecorder coins;
        coins.moves = w.moves;
        // No ordinary throw has come before, so this also covers a level end for which the cannon
        // was never handed a sound service.
        auto routine = w.ball().InstantiateNewBall(coins);
        // The bound of 3000 frames, 150 s of real time, turns a routine that never ends into a
        // failed check instead of a hang.
        for (int i = 0; i < 3000 && !routine.IsCompleted(); ++i) w.Step();
        ASSERT_TRUE(routine.IsCompleted()) << moves;
        EXPECT_FALSE(routine.IsFaulted()) << moves;
        EXPECT_EQ(coins.coins.size(), static_cast<std::size_t>(ThrowBall::kMostLevelEndThrows)) << moves;
        EXPECT_EQ(coins.paidAtOnce, moves - ThrowBall::kMostLevelEndThrows) << moves;
        EXPECT_EQ(w.moves->GetMoveCount(), 0) << moves;
    }
}

TEST(ThrowBall, TheLevelEndRoutineEndsQuietlyWhenANewBoardComes) {
    Fed w;
    w.moves->UpdateMoveCount(4);
    CoinRecorder coins;
    auto routine = w.ball().InstantiateNewBall(coins);
    w.Step(4);
    ASSERT_EQ(coins.coins.size(), 1u);
    w.NewBoard(0, 3);
    // The routine is not cut off at the new board but finds out at a later step, so it gets up to
    // 60 frames to end.
    for (int i = 0; i < 60 && !routine.IsCompleted(); ++i) w.Step();
    EXPECT_TRUE(routine.IsCompleted());
    EXPECT_FALSE(routine.IsFaulted());
    // At most one more coin may come out before the routine stops, where four moves would have
    // paid four.
    EXPECT_LE(coins.coins.size(), 2u);
    EXPECT_TRUE(w.ball().CanSwap());
}
