/*
 * Plays whole ball throws on a small board in a test world and checks what follows: the state of
 * the model, the pieces and held balls, and the order and game time of the published messages. A
 * test builds a board, fixes the held colour, and then reports a landing directly or publishes the
 * release of a finger. The model is decided inside the landing call, while the colour wave, the
 * release of pieces, the stars and the stage slide follow as the clock is stepped. The tests
 * therefore check the board first and then step to moments just before and just after each
 * expected event. Messages are recorded from the moment the world is built, so an empty log proves
 * that nothing was announced.
 */
#include "game/Scripts/Level/ContainerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/messaging/IPublisher.h"
#include "engine/render/Renderer.h"
#include "game/Scripts/Level/BoardController.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/game/BoardWorld.h"

using namespace kv::engine;
using namespace kv::quill::gametemplate;
using namespace kv::quill::gametemplate::level;
using kv::testing::BoardWorld;

namespace {

// What the board side publishes, with the game time of each.
struct Messages {
    struct Entry {
        std::string name;
        double at;
        int value;  // the level-complete flag, or the star count
    };
    // Entries stand in the order of publication, so comparing the names with a list checks the
    // order and also that nothing extra or repeated was sent.
    std::vector<Entry> log;

    // The handlers keep `this` and a reference to the world's clock, so this object must stay
    // where it was built and must not be copied or moved.
    explicit Messages(BoardWorld& world) {
        auto& time = world.scene.time();
        world.Resolve<messaging::ISubscriber<events::OpenInputEvent>>()->Subscribe(
            [this, &time](const events::OpenInputEvent&) { log.push_back({"OpenInput", time.time(), 0}); });
        world.Resolve<messaging::ISubscriber<events::LevelCompleteCheckEvent>>()->Subscribe(
            [this, &time](const events::LevelCompleteCheckEvent& e) {
                log.push_back({"LevelCompleteCheck", time.time(), e.IsLevelComplete() ? 1 : 0});
            });
        world.Resolve<messaging::ISubscriber<events::GainStarEvent>>()->Subscribe(
            [this, &time](const events::GainStarEvent& e) { log.push_back({"GainStar", time.time(), e.Count()}); });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : log) out.push_back(e.name);
        return out;
    }
    // Returns the first entry of that name, or null if there is none. The pointer leads into
    // `log`, and a later message can reallocate the vector, so read it before stepping the world
    // again.
    const Entry* Find(const std::string& name) const {
        for (const auto& e : log)
            if (e.name == name) return &e;
        return nullptr;
    }
};

// A world on an ordinary level, so the feeds come from the roll.
struct ThrowWorld : BoardWorld {
    // Built after the base world but before the constructor body runs, so the subscriptions exist
    // before a test can create a board.
    Messages messages{*this};
    // Levels 0 and 1 feed balls by rules of their own, which is why the default is level 3. Both
    // values must be set before CreateBoard for the first balls to follow them.
    ThrowWorld(int level = 3, int tutorial = 1) {
        auto model = Resolve<kv::quill::game::GameModel>();
        model->SetLevel(level);
        model->SetTutorial(tutorial);
    }
    ContainerController& C() { return Controller(); }
    // The ball a test throws, whatever the feed chose.
    void HoldBall(int colorId) {
        // The ball stores its colour id and its material separately. Hovering previews the
        // material while a landing paints by id, so the two have to agree.
        throwBall->SetCurrentBallColorId(colorId);
        throwBall->SetCurrentBallColor(materials->MaterialOf(colorId));
    }
    // The landing of a ball on the slot, as the cannon reports it.
    void Land(int uid) { throwBall->onJumpComplete.Invoke(*C().SlotOf(uid)); }
    // Steps frames (50 ms of game time each) until the game clock has passed `seconds` more.
    void StepGame(double seconds) {
        // The small tolerance absorbs rounding in the summed frame times: twenty steps of 0.05 may
        // come to slightly less than 1.0 and would otherwise cost a 21st frame. An event is seen
        // on a frame, up to 0.05 s late, hence the 0.051 tolerance in the time checks.
        const double until = scene.time().time() + seconds;
        while (scene.time().time() < until - 1e-9) Step();
    }
    // The list follows uid order and includes empty places as -1, so it can be compared directly
    // with the ids given to CreateBoard.
    std::vector<int> SlotColours() {
        std::vector<int> out;
        for (const auto& m : *C().ContainerItemModels()) out.push_back(m->ColorId);
        return out;
    }
};

// 4 wide, 5 rows. Row 0 is 1 1 2 2: a ball of 2 on slot 0 joins it into a wall-to-wall group. Slot 7 sits
// alone above the right end and drops; slot 4 reaches the anchor 12 through 8 and stays.
const std::vector<int> kIslandBoard = {
    1, 1, 2, 2,     //
    3, -1, -1, 4,   //
    3, -1, -1, -1,  //
    3, 5, 5, 5,     //
    5, 5, 5, 5,
};

}  // namespace

// Slots 0 and 1 form the group under the ball. Painted 6 they touch the left wall but not the
// right, since slot 2 is colour 2, so they change colour and stay.
TEST(ContainerControllerThrowTest, AThrowThatReachesOneWallRecoloursInAWaveFeedsAndReopensInput) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    world.Step();
    world.HoldBall(6);
    // Read before the landing, because the landing itself moves the backup ball up to become the
    // current one.
    const int backup = world.throwBall->GetBackUpBallColorId();
    const double landed = world.scene.time().time();
    world.Land(0);

    // Painted on the model at once; the piece one column away shows its colour 0.2 s later.
    EXPECT_EQ(world.C().Board()->PieceColor(1), 6);
    EXPECT_EQ(world.throwBall->GetCurrentBallColorId(), backup) << "the backup ball moved up";
    CellItem* far = world.PieceOf(1);
    // The checks at 0.15 s and 0.25 s stand on either side of the 0.2 s at which the wave reaches
    // the next column.
    world.StepGame(0.15);
    EXPECT_NE(far->CurrentMaterial(), world.materials->MaterialOf(6));
    world.StepGame(0.1);
    EXPECT_EQ(far->CurrentMaterial(), world.materials->MaterialOf(6));
    EXPECT_TRUE(world.messages.log.empty());

    world.StepGame(1.0);
    ASSERT_EQ(world.messages.Names(), (std::vector<std::string>{"OpenInput", "LevelCompleteCheck"}));
    // The wave ends 0.2 s x 1 column + two legs of 0.35 s after the landing.
    EXPECT_NEAR(world.messages.log[0].at - landed, 0.9, 0.051);
    EXPECT_EQ(world.messages.log[1].value, 0);
    EXPECT_EQ(world.SlotColours()[0], 6);
    EXPECT_EQ(world.SlotColours()[1], 6);
    EXPECT_TRUE(world.C().Board()->IsLive(0));
    world.StepGame(1.0);
    EXPECT_NE(world.throwBall->backupBallObject(), nullptr) << "a new backup ball was fed";
}

// Painting slots 0 and 1 with colour 2 joins them to slots 2 and 3, so the group spans row 0 from
// wall to wall and is blasted. Slot 7 loses its only support, slot 3, and drops, which makes five
// pieces in all.
TEST(ContainerControllerThrowTest, ABlastMergesDropsAnIslandKeepsTheAnchoredOneThenScrollsAndPaysStars) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    world.Step();
    world.HoldBall(2);
    const double landed = world.scene.time().time();
    // Kept to show later that the stage does not move until the scroll is due.
    const float stageZ = world.stage->transform().position().z;
    world.Land(0);

    // Decided before anything moves.
    const auto& board = *world.C().Board();
    for (int uid : {0, 1, 2, 3, 7}) EXPECT_FALSE(board.IsLive(uid)) << uid;
    for (int uid : {4, 8, 12}) EXPECT_TRUE(board.IsLive(uid)) << uid;
    // Dropped uids wait in this list from the landing until the release, which empties it.
    EXPECT_EQ(world.C().FallObject(), (std::vector<int>{7}));
    EXPECT_EQ(board.Slot(7).ColorId, -1);
    // A dropped piece loses its own colour along with that of its slot, whereas a blasted piece
    // loses only the slot's.
    EXPECT_EQ(board.PieceColor(7), -1);
    EXPECT_EQ(board.Slot(0).ColorId, -1);
    EXPECT_EQ(board.PieceColor(0), 2) << "a blasted piece keeps the ball's colour";
    // These are plain pointers, so they are used only up to the release. Pieces can later fall out
    // of the world and be destroyed.
    CellItem* blasted = world.PieceOf(3);
    CellItem* dropped = world.PieceOf(7);
    ASSERT_NE(blasted, nullptr);
    ASSERT_NE(dropped, nullptr);

    // Wave over three columns (1.3 s), then 0.2 x 4 x 0.5 + 1 = 1.4 s to the release.
    world.StepGame(2.6);
    // At 2.6 s the wave (0.2 x 3 + 0.7 = 1.3) is over but the wait of 1.4 s is not, so input is
    // still closed and the pieces are still attached.
    EXPECT_TRUE(world.messages.log.empty());
    EXPECT_NE(blasted->transform().parent(), nullptr);
    // This brings the clock to 2.75 s, just past the release at 2.7 s.
    world.StepGame(0.15);
    ASSERT_EQ(world.messages.Names(), (std::vector<std::string>{"OpenInput", "LevelCompleteCheck"}));
    const double release = world.messages.log[0].at;
    EXPECT_NEAR(release - landed, 2.7, 0.051);
    EXPECT_EQ(world.messages.log[1].value, 0);
    // With no parent left, the released pieces are not carried along when the stage slides later.
    EXPECT_EQ(blasted->transform().parent(), nullptr);
    EXPECT_EQ(dropped->transform().parent(), nullptr);
    EXPECT_EQ(dropped->gameObject().layer(), kv::engine::Layers::NameToLayer("FallObject"));
    EXPECT_TRUE(world.C().FallObject().empty());

    // Five pieces: no star, still a message, 1.5 s after the release.
    world.StepGame(1.6);
    const auto* stars = world.messages.Find("GainStar");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->value, 0);
    EXPECT_NEAR(stars->at - release, 1.5, 0.051);

    // 3 s after the release the stage slides a row (lowest live uid 4) over rows 1 to 2: 0.5 s.
    EXPECT_FLOAT_EQ(world.stage->transform().position().z, stageZ);
    // The clock goes from 4.35 to 5.9 s after the landing. The slide starts at 2.7 + 3 = 5.7 s, so
    // it is under way but not finished.
    world.StepGame(1.55);
    EXPECT_LT(world.stage->transform().position().z, stageZ);
    // At 6.5 s the slide, due to end at 5.7 + 0.5 = 6.2 s, is complete. Slot 4 on a board 4 wide
    // lies in row 1, so the stage has moved one row of 0.5.
    world.StepGame(0.6);
    EXPECT_NEAR(world.stage->transform().position().z, -0.4f - 0.5f, 1e-4f);
}

TEST(ContainerControllerThrowTest, ABlastThatClearsTheBoardGivesAColourZeroBallAndReportsComplete) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(2, 2, {1, 1, 3, 3}, {}));
    world.Step();
    world.HoldBall(1);
    world.Land(0);
    EXPECT_FALSE(world.C().Board()->AnyLive());
    world.StepGame(3.0);
    // The release comes at 0.9 + 1.2 = 2.1 s and the star message 1.5 s after it, at 3.6 s, so at
    // 3.0 s the log holds just these two.
    ASSERT_EQ(world.messages.Names(), (std::vector<std::string>{"OpenInput", "LevelCompleteCheck"}));
    EXPECT_EQ(world.messages.log[1].value, 1);
    world.StepGame(2.0);
    const auto* stars = world.messages.Find("GainStar");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->value, 0);  // four pieces
    EXPECT_EQ(world.throwBall->GetBackUpBallColorId(), 0) << "nothing to choose from: colour 0";
    // Taken 5.0 s after the landing, just before a slide would start at 2.1 + 3 = 5.1 s. The next
    // four seconds would show it.
    const float z = world.stage->transform().position().z;
    world.StepGame(4.0);
    EXPECT_FLOAT_EQ(world.stage->transform().position().z, z) << "an empty board does not scroll";
}

// The new board arrives at 1.5 s, between the end of the wave at 1.3 s and the release at 2.7 s.
// If the old routine went on, it would publish messages and detach pieces for a board that is
// gone.
TEST(ContainerControllerThrowTest, ANewBoardDuringThePostBlastWaitSilencesTheOldRoutine) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    world.Step();
    world.HoldBall(2);
    world.Land(0);
    world.StepGame(1.5);  // the wave is over, the wait has begun
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    // Read after the new board is built, so any placing of the stage by CreateBoard is not
    // mistaken for a scroll.
    const float z = world.stage->transform().position().z;
    world.StepGame(8.0);
    EXPECT_TRUE(world.messages.log.empty());
    // A slot must be live exactly when its id is not -1, which shows that the old blast removed
    // nothing from the new board.
    for (int uid = 0; uid < 20; ++uid) EXPECT_EQ(world.C().Board()->IsLive(uid), kIslandBoard[uid] != -1) << uid;
    EXPECT_EQ(world.SlotColours(), kIslandBoard);
    EXPECT_FLOAT_EQ(world.stage->transform().position().z, z);
}

// Here the new board comes at 3.0 s, after the release at 2.7 s but before the stars at 4.2 s and
// the slide at 5.7 s. The slide must be dropped because it would move the new stage, while the
// stars already earned must still be paid.
TEST(ContainerControllerThrowTest, ANewBoardBeforeTheScrollKeepsTheNewStageStillButTheStarsStillCome) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    world.Step();
    world.HoldBall(2);
    world.Land(0);
    world.StepGame(3.0);  // released; the scroll waits
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    const float z = world.stage->transform().position().z;
    world.StepGame(5.0);
    EXPECT_FLOAT_EQ(world.stage->transform().position().z, z);
    EXPECT_NE(world.messages.Find("GainStar"), nullptr);
}

TEST(ContainerControllerThrowTest, HoverPreviewsTheGroupAndAReleaseOnADeadSlotThrowsNothing) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    world.Step();
    // The second argument of the event separates hovering (false) from releasing the finger
    // (true). Hovering changes only how pieces look and leaves the board model alone.
    auto finger = world.Resolve<messaging::IPublisher<events::FingerUpEvent>>();
    auto marker = [&](int uid) {
        return world.PieceOf(uid)->sceneRefs().sameColorSelectedParticle->gameObject().activeSelf();
    };
    auto selected = [&](int uid) { return world.PieceOf(uid)->sceneRefs().selectedParticle->gameObject().activeSelf(); };

    world.HoldBall(1);
    // The ball's colour equals that of the group, so slots 0 and 1 get the same-colour marker
    // instead of a material preview.
    finger->Publish(events::FingerUpEvent(Handle<ContainerItem>(world.C().SlotOf(0)), false));
    EXPECT_TRUE(marker(0));
    EXPECT_TRUE(marker(1));
    EXPECT_FALSE(marker(2));
    // Another colour: the preview in the ball's material on that group only, the markers gone.
    finger->Publish(events::FingerUpEvent(Handle<ContainerItem>(world.C().SlotOf(2)), false));
    EXPECT_FALSE(marker(0));
    EXPECT_TRUE(selected(2));
    EXPECT_TRUE(selected(3));
    EXPECT_FALSE(selected(0));
    EXPECT_EQ(world.PieceOf(2)->sceneRefs().renderer->sharedMaterial(), world.materials->MaterialOf(1));
    // Over nothing: everything cleared.
    finger->Publish(events::FingerUpEvent(Handle<ContainerItem>(), false));
    // Clearing has to restore each piece's own material as well as switch off the particle, or the
    // board would go on showing the ball's colour.
    EXPECT_FALSE(selected(2));
    EXPECT_EQ(world.PieceOf(2)->sceneRefs().renderer->sharedMaterial(), world.materials->MaterialOf(2));

    // A release on an empty place throws nothing.
    finger->Publish(events::FingerUpEvent(Handle<ContainerItem>(world.C().SlotOf(5)), true));
    // Slot 5 is -1 on this board. A throw would reopen input once its wave ended, so an empty log
    // and unchanged colours show that none began.
    world.StepGame(5.0);
    EXPECT_TRUE(world.messages.log.empty());
    EXPECT_EQ(world.SlotColours(), kIslandBoard);
}

TEST(ContainerControllerThrowTest, SwapButtonSoundsEvenWhenTheSwapIsRefused) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    world.StepGame(2.0);
    const int current = world.throwBall->GetCurrentBallColorId();
    const int backup = world.throwBall->GetBackUpBallColorId();
    auto changeBallPlays = [&] {
        int n = 0;
        for (const auto& p : world.audio->plays())
            if (p.clip == "sound7") ++n;
        return n;
    };
    // The ids change places within the click, before the balls have finished moving, so they can
    // be checked without stepping.
    world.swapButton->changeBallBtn()->onClick().Invoke();
    EXPECT_EQ(changeBallPlays(), 1);
    EXPECT_EQ(world.throwBall->GetCurrentBallColorId(), backup);
    EXPECT_EQ(world.throwBall->GetBackUpBallColorId(), current);
    // The swap is still moving: refused, but heard.
    world.swapButton->changeBallBtn()->onClick().Invoke();
    EXPECT_EQ(changeBallPlays(), 2);
    // A second accepted swap would have put the first colour back, so the unchanged id shows the
    // refusal.
    EXPECT_EQ(world.throwBall->GetCurrentBallColorId(), backup);
}

TEST(ContainerControllerThrowTest, TutorialHighlightsFollowTheMessageAndSkipUnknownUids) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 5, kIslandBoard, {}));
    auto highlight = world.Resolve<messaging::IPublisher<events::TutorialItemParticleEvent>>();
    auto on = [&](int uid) { return world.PieceOf(uid)->sceneRefs().tutorialHighlightParticle->isPlaying(); };
    // Slot 5 is empty and 99 lies beyond the 20 slots. Uid 3 comes after both, so it lights up
    // only if the loop skips them rather than stopping there.
    highlight->Publish(events::TutorialItemParticleEvent({0, 5, 99, 3}, true));
    EXPECT_TRUE(on(0));
    EXPECT_TRUE(on(3));
    EXPECT_FALSE(on(1));
    // Switching off affects only the uids named in the message, so slot 0 stays lit.
    highlight->Publish(events::TutorialItemParticleEvent({3}, false));
    EXPECT_FALSE(on(3));
    EXPECT_TRUE(on(0));
}

TEST(ContainerControllerThrowTest, ARangeThrowLowersTheBoosterBeforeInputReopensUnlessArmedAgain) {
    for (bool armedAgain : {false, true}) {
        SCOPED_TRACE(armedAgain);
        ThrowWorld world;
        ASSERT_TRUE(world.C().CreateBoard(9, 3, std::vector<int>(27, 1), {}));
        world.Step();
        const auto low = world.rangeBooster->sceneRefs().rangeLow[0];
        const auto high = world.rangeBooster->sceneRefs().rangeHigh[0];
        world.rangeBooster->SetActive();
        world.Resolve<messaging::IPublisher<events::UseRangeBoosterEvent>>()->Publish(events::UseRangeBoosterEvent(true));
        // Arming again after the use was announced means the booster is wanted for another throw,
        // so this landing must leave the high collider in place.
        if (armedAgain) world.rangeBooster->SetActive();
        // Filled inside the OpenInput handler, because reading the collider after the throw could
        // not tell whether it was changed before or after input reopened.
        Handle<kv::engine::physics::Collider> atOpen;
        world.Resolve<messaging::ISubscriber<events::OpenInputEvent>>()->Subscribe(
            [&](const events::OpenInputEvent&) { atOpen = world.crosshair->collider(); });
        world.HoldBall(2);
        world.Land(4);
        world.StepGame(4.0);
        EXPECT_EQ(atOpen, armedAgain ? high : low);
        EXPECT_FALSE(world.C().IsUseRangeBooster());
    }
}

// Each throw moves the backup up and feeds a new one, so the current ball after each landing reads
// off the feed in order: the opening ball and seven more. HoldBall is not used, as it would
// overwrite the sequence being checked.
TEST(ContainerControllerThrowTest, LevelOneFeedsItsScriptedSequenceThroughTheThrows) {
    ThrowWorld world(1, 1);
    // Slot 5 has no neighbour and touches no wall: every throw there only recolours it.
    const std::vector<int> ids = {-1, -1, -1, 1, -1, 2, -1, 1, -1, -1, -1, 1};
    ASSERT_TRUE(world.C().CreateBoard(4, 3, ids, {}));
    world.StepGame(1.0);
    std::vector<int> currents{world.throwBall->GetCurrentBallColorId()};
    for (int i = 0; i < 7; ++i) {
        world.Land(5);
        // A lone slot has no columns to cross, so its recolouring takes 0.7 s and the feed is
        // finished well within 2 s.
        world.StepGame(2.0);
        currents.push_back(world.throwBall->GetCurrentBallColorId());
    }
    EXPECT_EQ(currents, (std::vector<int>{6, 2, 3, 6, 2, 6, 2, 3}));
}

// The flag in the event decides: true means the level is over and the held balls are left alone,
// false means play goes on and triggers a feed.
TEST(ContainerControllerThrowTest, LevelEndGoingOnFeedsAndRecoloursAHeldBallWhoseColourLeft) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 3, {1, 1, 2, 2, 1, 2, 1, 2, 2, 1, 2, 1}, {}));
    world.StepGame(1.0);
    world.HoldBall(7);  // no piece has it
    auto levelEnd = world.Resolve<messaging::IPublisher<events::LevelEndEvent>>();
    levelEnd->Publish(events::LevelEndEvent(true));
    EXPECT_EQ(world.throwBall->GetCurrentBallColorId(), 7) << "an end changes nothing here";
    levelEnd->Publish(events::LevelEndEvent(false));
    const int now = world.throwBall->GetCurrentBallColorId();
    // The board holds only colours 1 and 2 and the new colour is drawn from those, so either is
    // correct.
    EXPECT_TRUE(now == 1 || now == 2) << now;
}

// The other held ball: after the feed a backup ball whose colour has left the board takes a colour still
// there, its material too, while a current ball whose colour is there keeps it. The diagnostic lines say
// what was checked.
TEST(ContainerControllerThrowTest, AFeedRecoloursABackupBallWhoseColourLeftAndSaysWhatItChecked) {
    ThrowWorld world;
    ASSERT_TRUE(world.C().CreateBoard(4, 3, {1, 1, 2, 2, 1, 2, 1, 2, 2, 1, 2, 1}, {}));
    world.StepGame(1.0);
    ASSERT_NE(world.throwBall->backupBallObject(), nullptr);
    world.HoldBall(1);
    world.throwBall->SetBackUpBallColorId(7);  // no piece has it
    world.throwBall->SetBackUpBallColor(world.materials->MaterialOf(7));

    // Capture starts after the board's opening feed, so the exact comparison below sees only the
    // lines of the feed triggered here.
    kv::testing::LogCapture log(true);
    world.Resolve<messaging::IPublisher<events::LevelEndEvent>>()->Publish(events::LevelEndEvent(false));
    // The draw may give 1 or 2, so the result is read back and used to build the expected last
    // line.
    const int backup = world.throwBall->GetBackUpBallColorId();
    ASSERT_TRUE(backup == 1 || backup == 2) << backup;
    EXPECT_EQ(world.throwBall->backupBallObject()->GetComponent<render::Renderer>()->sharedMaterial(),
              world.materials->MaterialOf(backup));
    EXPECT_EQ(world.throwBall->GetCurrentBallColorId(), 1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Level Else",
                               "Current Ball : colorId : 1",
                               "Current FindDifferentItemColorIdList : 1 , 2",
                               "ELSE ///// Current ball color id : 1",
                               "BackUp Ball : colorId : 7",
                               "Backup FindDifferentItemColorIdList : 1 , 2",
                               "BackupBall ball color id : " + std::to_string(backup),
                           }));
}

// The tutorial levels feed by their own rules and say which; their held balls are not checked.
TEST(ContainerControllerThrowTest, AFeedOnATutorialLevelSaysWhichRuleFed) {
    struct Case {
        int level;
        int tutorial;
        std::vector<std::string> lines;
    };
    // Tutorial 3 lies within 1 to 5 and adds a second line, while 6 lies outside and leaves only
    // the level's line.
    for (const Case& c : {Case{0, 0, {"Level 0"}}, Case{1, 3, {"Level 1", "Level Tut 1 - Tut 5"}},
                          Case{1, 6, {"Level 1"}}}) {
        // A fresh world for each case, since level and tutorial must be set before the board is
        // made.
        ThrowWorld world(c.level, c.tutorial);
        ASSERT_TRUE(world.C().CreateBoard(4, 3, {1, 1, 2, 2, 1, 2, 1, 2, 2, 1, 2, 1}, {}));
        world.StepGame(1.0);
        kv::testing::LogCapture log(true);
        world.Resolve<messaging::IPublisher<events::LevelEndEvent>>()->Publish(events::LevelEndEvent(false));
        EXPECT_EQ(log.lines(), c.lines) << c.level << " " << c.tutorial;
    }
}

TEST(ContainerControllerThrowTest, TheSameSeedGivesTheSameBallsOnTwoPlays) {
    const std::vector<int> ids = {0, 1, 2, 3, -1, 4, 5, 0, 1, 2, 3, 4, -1, 5, 0, 1, 2, 3, 4, 5};
    auto play = [&] {
        ThrowWorld world;
        // EXPECT is used because this lambda returns a value, and googletest's ASSERT macros work
        // only in functions that return void.
        EXPECT_TRUE(world.C().CreateBoard(4, 5, ids, {}));
        world.StepGame(1.0);
        std::vector<int> balls{world.throwBall->GetCurrentBallColorId(), world.throwBall->GetBackUpBallColorId()};
        // Each throw adds both held balls, so with the opening pair eight colours are compared.
        // Each play has its own world, so no draws carry over from the first to the second.
        for (int uid : {5, 9, 13}) {
            world.Land(uid);
            world.StepGame(4.0);
            balls.push_back(world.throwBall->GetCurrentBallColorId());
            balls.push_back(world.throwBall->GetBackUpBallColorId());
        }
        return balls;
    };
    const auto first = play();
    EXPECT_EQ(first, play());
}

TEST(ContainerControllerThrowTest, AReleaseOnASlotOfALevelFilePlaysTheWholeThrow) {
    // Declared before the world so that it is destroyed after it, and the folder exists for as
    // long as the world does.
    kv::testing::TempDir data;
    // 9 x 3. Row 0 is colour 1 apart from 2 2 2 in the middle; a ball of 2 there blasts the row. Rows 1
    // and 2 hang on nothing beyond the board, so they drop: the board clears.
    data.Write("LevelDatas/LevelData_0003.json",
               R"({"BallCount":20,"Column":9,"Row":3,"BallDataList":[)"
               R"(2,2,2,1,1,1,2,2,2,)"
               R"(3,3,3,3,-1,4,4,4,4,)"
               R"(5,5,5,5,5,5,5,5,5]})");
    ThrowWorld world;
    // The data path must point at the temporary folder before GetLevelData is called, so that
    // level 3 is read from the file written above.
    world.scene.app().SetDataPath(data.path());
    auto model = world.Resolve<kv::quill::game::GameModel>();
    const auto record = model->GetLevelData(3);
    ASSERT_TRUE(record.has_value());
    ASSERT_TRUE(world.Resolve<BoardController>()->PrepareBoard(record->Column, record->Row, *record->BallDataList, {}));
    world.StepGame(1.0);
    world.HoldBall(2);
    // Handles rather than plain pointers, since pieces may be destroyed during the long run below.
    // A handle then tests as false.
    std::vector<Handle<CellItem>> pieces;
    for (int uid = 0; uid < 27; ++uid) pieces.emplace_back(world.PieceOf(uid));

    auto finger = world.Resolve<messaging::IPublisher<events::FingerUpEvent>>();
    // Unlike Land, this release goes through the throw itself: the ball flies first and the board
    // stays unchanged until it arrives. Slot 4 is one of three 1s between 2s, so painting them 2
    // joins the whole of row 0.
    finger->Publish(events::FingerUpEvent(Handle<ContainerItem>(world.C().SlotOf(4)), true));
    world.StepGame(0.5);
    EXPECT_TRUE(world.C().Board()->AnyLive()) << "still flying";
    world.StepGame(8.0);

    ASSERT_EQ(world.messages.Names(), (std::vector<std::string>{"OpenInput", "LevelCompleteCheck", "GainStar"}));
    EXPECT_EQ(world.messages.log[1].value, 1);
    EXPECT_EQ(world.messages.log[2].value, 2) << "9 blasted + 17 dropped = 26";
    // Slot 13, empty from the start, has a model too and must also end up marked as destroyed.
    for (const auto& m : *world.C().ContainerItemModels()) {
        EXPECT_TRUE(m->IsDestroy) << m->Uid;
        EXPECT_EQ(m->ColorId, -1) << m->Uid;
    }
    // The blasted row and the dropped island's first slot no longer count as touching a wall.
    for (int uid : {0, 8, 9}) {
        const auto& m = world.C().Board()->Slot(uid);
        EXPECT_FALSE(m.IsLeft || m.IsRight) << uid;
    }
    for (int uid = 0; uid < 27; ++uid) {
        if (!pieces[static_cast<std::size_t>(uid)]) continue;  // fallen out of the world already
        EXPECT_EQ(pieces[static_cast<std::size_t>(uid)]->transform().parent(), nullptr) << uid;
    }
    // The thrown ball is spent; the backup moved up and a colour-0 ball was made behind it.
    EXPECT_NE(world.throwBall->currentBallObject(), nullptr);
    EXPECT_NE(world.throwBall->backupBallObject(), nullptr);
    // With no live piece left there is no colour to draw from, so the feed falls back to 0.
    EXPECT_EQ(world.throwBall->GetBackUpBallColorId(), 0);
}

// The scroll's diagnostic lines, numbers in their short form: "0.5", not "0.500000".
TEST(ContainerControllerThrowTest, TheScrollSaysWhereAndHowLongItSlidesInShortNumbers) {
    ThrowWorld world;
    // Row 0 is a complete row of colour 1 over eleven rows of 3. The blast removes exactly row 0
    // and the rest stays up, leaving uid 9 as the lowest live slot.
    std::vector<int> ids(9 * 12, 3);
    for (int uid = 0; uid < 9; ++uid) ids[static_cast<std::size_t>(uid)] = 1;
    ASSERT_TRUE(world.C().CreateBoard(9, 12, ids, {}));
    world.Step();
    world.HoldBall(1);
    kv::testing::LogCapture log(true);
    world.Land(0);
    // The release comes at 2.3 + 1.9 = 4.2 s, the slide starts 3 s later and ends at 7.95 s, so 9
    // s covers all of it.
    world.StepGame(9.0);
    std::vector<std::string> scroll;
    // `rfind(prefix, 0) == 0` tests whether the line starts with the prefix. The filter leaves out
    // lines from the feed, which are logged during the same throw.
    for (const auto& line : log.lines())
        if (line.rfind("Min Uid", 0) == 0 || line.rfind("PosZ", 0) == 0 || line.rfind("MAX", 0) == 0)
            scroll.push_back(line);
    // Uid 9 on a board 9 wide is row 1, which gives a slide of one row, 0.5. The time is 0.25 s
    // for each row of DIST: 3 x 0.25 = 0.75.
    EXPECT_EQ(scroll, (std::vector<std::string>{"Min Uid : 9", "PosZ : 0.5",
                                                "MAX : 3 , MIN : 0 , DIST : 3 , SPEED : 0.75"}));
}

TEST(ContainerControllerThrowTest, OnLevelOneTheSlideEndsWithTheNextTutorialStepsHighlight) {
    ThrowWorld world(1, 3);
    std::vector<int> ids(9 * 12, 3);
    for (int uid = 0; uid < 9; ++uid) ids[static_cast<std::size_t>(uid)] = 1;
    ASSERT_TRUE(world.C().CreateBoard(9, 12, ids, {}));
    world.Step();
    world.HoldBall(1);
    world.Land(0);
    // Released 2.3 + 1.9 s after the landing; 3 s later the stage moves one row, timed over rows 0 to 2 (0.75 s).
    auto on = [&](int uid) { return world.PieceOf(uid)->sceneRefs().tutorialHighlightParticle->isPlaying(); };
    // The slide ends at 4.2 + 3 + 0.75 = 7.95 s. At 7.9 s it is still moving and the highlight
    // must be off, and 0.4 s later both the final position and the highlight are due.
    world.StepGame(7.9);
    EXPECT_FALSE(on(72));
    world.StepGame(0.4);
    EXPECT_NEAR(world.stage->transform().position().z, -0.9f, 1e-4f);
    for (int uid : world.Resolve<managers::TutorialTables>()->Tutorial1Step3()) EXPECT_TRUE(on(uid)) << uid;
    EXPECT_FALSE(on(65)) << "step 2's slots stay dark";
}
