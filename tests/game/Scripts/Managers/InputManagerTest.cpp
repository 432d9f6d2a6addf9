#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Scripts/Events/CloseAllBoosterBooleanEvent.h"
#include "game/Scripts/Events/HammerBoosterClicked.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Events/OpenInputEvent.h"
#include "support/game/AimWorld.h"

namespace {

using kv::engine::Handle;
using kv::quill::gametemplate::level::ContainerItem;
using kv::testing::AimWorld;
namespace ev = kv::quill::gametemplate::events;

// 9 x 6 with an empty place at uid 4.
std::vector<int> Board() {
    std::vector<int> ids(54);
    for (int i = 0; i < 54; ++i) ids[i] = i % 3;
    ids[4] = -1;
    return ids;
}

struct InputManagerTest : ::testing::Test {
    AimWorld world;
    void SetUp() override {
        ASSERT_TRUE(world.board.Controller().CreateBoard(9, 6, Board(), {}));
        world.Step();
    }
    ContainerItem* Slot(int uid) { return world.board.Controller().SlotOf(uid); }
    // What the crosshair's trigger does when the slot stays in it.
    void Hover(int uid) { world.board.aim.targetObject->OnTriggerStay(*Slot(uid)->gameObject().GetComponent<kv::engine::physics::SphereCollider>()); }
    // Press and hover one slot: the selection a release throws at.
    void Select(int uid) {
        world.Input().OnFingerDownHandler();
        Hover(uid);
        world.Input().OnFingerUpdateHandler();
        world.messages.clear();
    }
};

TEST_F(InputManagerTest, HoverReportsEachLiveSlotOnceAndNoSlotOnEveryUpdate) {
    auto& input = world.Input();
    input.OnFingerDownHandler();
    input.OnFingerUpdateHandler();
    input.OnFingerUpdateHandler();
    Hover(10);
    input.OnFingerUpdateHandler();
    input.OnFingerUpdateHandler();
    Hover(11);
    input.OnFingerUpdateHandler();
    // An aim area is no slot: the crosshair keeps B.
    world.board.aim.targetObject->OnTriggerStay(*world.board.rangeBooster->sceneRefs().rangeLow[0]);
    input.OnFingerUpdateHandler();

    ASSERT_EQ(world.messages.size(), 4u);
    EXPECT_FALSE(world.messages[0].slot);
    EXPECT_FALSE(world.messages[1].slot);
    EXPECT_EQ(world.messages[2].slot.get(), Slot(10));
    EXPECT_EQ(world.messages[3].slot.get(), Slot(11));
    for (const auto& m : world.messages) EXPECT_FALSE(m.flag);

    // A slot whose piece is gone counts as none, on every update.
    Slot(11)->ItemModel()->IsDestroy = true;
    world.messages.clear();
    input.OnFingerUpdateHandler();
    input.OnFingerUpdateHandler();
    ASSERT_EQ(world.Count("FingerUp"), 2);
    EXPECT_FALSE(world.messages[1].slot);

    // An empty place of the level clears the remembered slot.
    Hover(12);
    input.OnFingerUpdateHandler();
    Hover(4);
    EXPECT_FALSE(world.board.aim.targetObject->GetCurrentContainerItem());
}

// A press paints the crosshair and the aim line in the current ball's colour; a drag update turns the
// cannon to where the crosshair now stands.
TEST_F(InputManagerTest, APressColoursTheAimLikeTheBallAndADragTurnsTheCannon) {
    auto& cannon = *world.cannon.throwBall;
    const auto material = world.board.materials->MaterialOf(2);
    cannon.SetCurrentBallColor(material);
    const auto colour = material->GetColor(kv::engine::render::Material::kBaseColor);
    auto* crosshair = world.board.aim.targetObject->gameObject().GetComponent<kv::engine::render::SpriteRenderer>();
    ASSERT_NE(crosshair->color(), colour);
    world.Input().OnFingerDownHandler();
    EXPECT_EQ(crosshair->color(), colour);
    EXPECT_EQ(world.cannon.aimLine->material()->GetColor(kv::engine::render::Material::kColor), colour);

    for (int uid : {2, 50}) {
        world.board.aim.root->transform().SetPosition(Slot(uid)->transform().position());
        world.Input().OnFingerUpdateHandler();
        const glm::vec3 toTarget = world.board.aim.targetObject->GetTargetTransform().position() -
                                   cannon.transform().position();
        EXPECT_GT(glm::dot(cannon.transform().forward(), glm::normalize(toTarget)), 0.9999f) << uid;
    }
}

TEST_F(InputManagerTest, ASlotOfARebuiltBoardCountsAsNone) {
    Select(10);
    // Keep the trigger from finding a slot of the new board.
    world.board.aim.targetObject->gameObject().GetComponent<kv::engine::physics::SphereCollider>()->SetEnabled(false);
    ASSERT_TRUE(world.board.Controller().CreateBoard(9, 6, Board(), {}));
    world.Step();
    world.Input().OnFingerUpdateHandler();
    ASSERT_EQ(world.Count("FingerUp"), 1);
    EXPECT_FALSE(world.messages[0].slot);
    // Released now, nothing is thrown.
    world.Input().OnFingerUpHandler();
    EXPECT_EQ(world.Count("DecreaseMoveCount"), 0);
    EXPECT_TRUE(world.Input().IsInputActive());
}

TEST_F(InputManagerTest, ReleaseWithNothingSelectedOnlyHidesTheAim) {
    world.Publish(ev::HammerBoosterClicked());
    world.Input().OnFingerDownHandler();
    EXPECT_TRUE(world.board.aim.targetObject->gameObject().activeSelf());
    EXPECT_TRUE(world.cannon.aimLine->enabled());
    world.Input().OnFingerUpHandler();
    EXPECT_FALSE(world.board.aim.targetObject->gameObject().activeSelf());
    EXPECT_FALSE(world.cannon.aimLine->enabled());
    EXPECT_TRUE(world.Input().IsInputActive());
    EXPECT_TRUE(world.Input().IsRangeActive());
    EXPECT_TRUE(world.messages.empty());
}

TEST_F(InputManagerTest, AQuickTapNeverThrowsAtThePreviousPressesSlot) {
    Select(10);
    world.Input().OnFingerUpHandler();  // thrown
    world.Publish(ev::OpenInputEvent());
    world.messages.clear();
    // The next press lifts before the trigger reports anything.
    world.Input().OnFingerDownHandler();
    world.Input().OnFingerUpHandler();
    EXPECT_TRUE(world.messages.empty());
}

TEST_F(InputManagerTest, RefusedReleaseClearsPreviewsAndKeepsInputAndBooster) {
    std::vector<int> asked;
    world.Input().SetTutorialGate([&](int id) {
        asked.push_back(id);
        return false;
    });
    world.Publish(ev::HammerBoosterClicked());
    Select(10);
    world.Input().OnFingerUpHandler();
    EXPECT_EQ(asked, std::vector<int>{10});
    EXPECT_EQ(world.Names(), std::vector<std::string>{"CloseAllItemSelected"});
    EXPECT_TRUE(world.Input().IsInputActive());
    EXPECT_TRUE(world.TouchManager().enabled());
    EXPECT_TRUE(world.Input().IsRangeActive());
    // The same finger's later updates do nothing until the next press.
    world.Input().OnFingerUpdateHandler();
    EXPECT_EQ(world.messages.size(), 1u);
}

TEST_F(InputManagerTest, AcceptedRangeReleaseSpendsAMoveThrowsThenUsesTheBooster) {
    world.Publish(ev::HammerBoosterClicked());
    Select(10);
    world.Input().OnFingerUpHandler();
    EXPECT_EQ(world.Names(), (std::vector<std::string>{"DecreaseMoveCount", "FingerUp", "UseRangeBooster"}));
    EXPECT_EQ(world.messages[1].slot.get(), Slot(10));
    EXPECT_TRUE(world.messages[1].flag);
    EXPECT_TRUE(world.messages[2].flag);
    EXPECT_FALSE(world.Input().IsRangeActive());
    // Input stays off until the resolution reopens it.
    EXPECT_FALSE(world.Input().IsInputActive());
    EXPECT_FALSE(world.TouchManager().enabled());
    world.Publish(ev::OpenInputEvent());
    EXPECT_TRUE(world.TouchManager().enabled());

    // The next throw is a normal one.
    world.messages.clear();
    Select(11);
    world.Input().OnFingerUpHandler();
    EXPECT_EQ(world.Names(), (std::vector<std::string>{"DecreaseMoveCount", "FingerUp"}));
}

TEST_F(InputManagerTest, APressWhileInputIsOffShowsNothing) {
    world.Publish(ev::CloseInputEvent());
    EXPECT_FALSE(world.TouchManager().enabled());
    world.Input().OnFingerDownHandler();
    EXPECT_FALSE(world.board.aim.targetObject->gameObject().activeSelf());
    EXPECT_FALSE(world.cannon.aimLine->enabled());
}

TEST_F(InputManagerTest, LevelLoadDisarmsAndBindsTheLowArea) {
    const auto& refs = world.board.rangeBooster->sceneRefs();
    world.Publish(ev::HammerBoosterClicked());
    EXPECT_EQ(world.board.crosshair->collider().get(), refs.rangeHigh[0].get());
    world.Publish(ev::CloseInputEvent());
    world.Publish(ev::LevelLoadEvent(false));
    EXPECT_FALSE(world.Input().IsRangeActive());
    EXPECT_TRUE(world.Input().IsInputActive());
    EXPECT_TRUE(world.TouchManager().enabled());
    EXPECT_EQ(world.board.crosshair->collider().get(), refs.rangeLow[0].get());
    // Two lowering tweens run together: the platform ends down once the slow one is done.
    world.Step(30);
    EXPECT_FLOAT_EQ(refs.rangePlatforms[0]->GetBlendShapeWeight(0), 0.0f);
}

TEST_F(InputManagerTest, CloseAllBoostersDisarms) {
    world.Publish(ev::HammerBoosterClicked());
    world.Publish(ev::CloseAllBoosterBooleanEvent());
    EXPECT_FALSE(world.Input().IsRangeActive());
    EXPECT_EQ(world.board.crosshair->collider().get(), world.board.rangeBooster->sceneRefs().rangeLow[0].get());
}

// One set of tables in the scope: the input manager's properties are the lists the board scroll reads.
TEST_F(InputManagerTest, ExposesTheScopesOneSetOfTutorialTables) {
    EXPECT_EQ(world.Input().TutorialStep0(), (std::vector<int>{4, 12, 13, 14, 20, 21, 22, 23, 24}));
    EXPECT_EQ(world.Input().Tutorial2Step1(), (std::vector<int>{76, 84, 85, 86, 93, 94, 95}));
    const auto tables = world.board.Resolve<kv::quill::gametemplate::managers::TutorialTables>();
    EXPECT_EQ(&world.Input().Tutorial1Step3(), &tables->Tutorial1Step3());
    EXPECT_EQ(&world.Input().Tutorial2Step1(), &tables->Tutorial2Step1());
}

}  // namespace

namespace {

TEST_F(InputManagerTest, TheTutorialGateDecidesTheReleaseAndPlaysItsStepFirst) {
    auto model = world.board.Resolve<kv::quill::game::GameModel>();
    model->SetLevel(0);
    model->SetTutorial(0);
    Select(5);  // not a slot of step 0
    world.Input().OnFingerUpHandler();
    EXPECT_EQ(world.Names(), std::vector<std::string>{"CloseAllItemSelected"});
    EXPECT_EQ(model->Tutorial(), 0);

    Select(13);
    world.Input().OnFingerUpHandler();
    EXPECT_EQ(world.Names(), (std::vector<std::string>{"CloseLevel0Tutorial", "TutorialItemParticle",
                                                       "TutorialItemParticle", "DecreaseMoveCount", "FingerUp"}));
    // The highlights carry the step tables themselves.
    EXPECT_EQ(world.messages[1].ids, &world.Input().TutorialStep0());
    EXPECT_FALSE(world.messages[1].flag);
    EXPECT_EQ(world.messages[2].ids, &world.Input().TutorialStep1());
    EXPECT_TRUE(world.messages[2].flag);
    EXPECT_EQ(model->Tutorial(), 1);
}

}  // namespace
