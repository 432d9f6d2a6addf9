/*
 * Checks a goal widget's counting and its farewell: which ids it accepts, how the real and the
 * shown count move apart, and what happens at zero. GoalWorld builds the widget by hand and moves
 * time in frames of 0.1 s, so waits and animations can be checked between their steps. Each test
 * calls Setup or StartAnimation, changes the count where needed, then runs the clock and reads the
 * caption, the mark, the scale and the active flags.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Objects/GoalObjects.h"

using kv::engine::GameObject;
using kv::engine::Scene;
using kv::engine::ui::Image;
using kv::engine::ui::Text;
using kv::quill::gametemplate::Objects::GoalObjects;

namespace {
// A goal widget with its caption and completed mark as children, on a manual clock.
struct GoalWorld {
    Scene scene;
    GameObject* widget;
    GoalObjects* goal;
    Text* caption;
    GameObject* mark;

    GoalWorld() {
        kv::engine::InstallRuntimeSystems(scene);
        widget = &scene.CreateObject("Goal");
        widget->AddComponent<Image>();
        goal = &widget->AddComponent<GoalObjects>();
        caption = &scene.CreateObject("Count", widget).AddComponent<Text>();
        mark = &scene.CreateObject("Done", widget);
        goal->SetCountTextComponent(caption);
        goal->SetCompleteImage(mark);
        // One frame passes before the test body, so the widget has already been through an update
        // when Setup is called.
        scene.FrameSeconds(0.1);
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, since a product such as 0.6 * 10 could fall just
        // under 6 and lose a frame when cut to an int.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) scene.FrameSeconds(0.1);
    }
    float scale() const { return widget->transform().localScale().x; }
};
}  // namespace

TEST(GoalObjects, EachGroupAcceptsItsOwnIds) {
    // The position is the group number given to Setup. Groups 0 to 4 take only their own id, group
    // 5 takes each of 0 to 4, and group 6 takes only 10. The ids -1 and 5 tried below belong to no
    // group.
    const std::vector<std::set<int>> groups = {{0}, {1}, {2}, {3}, {4}, {0, 1, 2, 3, 4}, {10}};
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        GoalWorld w;
        w.goal->Setup(g, 3);
        for (int id : {-1, 0, 1, 2, 3, 4, 5, 10})
            EXPECT_EQ(w.goal->ControlId(id), groups[static_cast<std::size_t>(g)].count(id) == 1) << g << " " << id;
    }
    GoalWorld w;
    // Seven groups make 0 to 6 the valid range, so both neighbours of it must throw.
    EXPECT_THROW(w.goal->SetID(7), std::out_of_range);
    EXPECT_THROW(w.goal->SetID(-1), std::out_of_range);
}

TEST(GoalObjects, OnlyAcceptedIdsMoveTheirOwnCounter) {
    GoalWorld w;
    w.goal->Setup(5, 12, "Gem");
    EXPECT_EQ(w.widget->GetComponent<Image>()->sprite(), "Gem");
    EXPECT_EQ(w.caption->text(), "12");
    // Group 5 does not accept id 10, so neither the count nor the caption moves.
    w.goal->UpdateCountAndText(-1, 10);
    EXPECT_EQ(w.goal->GetCount(), 12);
    EXPECT_EQ(w.caption->text(), "12");

    // An accepted real update takes 12 to 9 and writes the caption, but the fake count stays at
    // 12.
    w.goal->UpdateCountAndText(-3, 4);
    EXPECT_EQ(w.goal->GetCount(), 9);
    EXPECT_EQ(w.goal->GetFakeCount(), 12);
    EXPECT_EQ(w.caption->text(), "9");
    // The fake count starts from its own value, 12 - 5 = 7, not from the real 9. The caption shows
    // whichever count was written last.
    w.goal->FakeUpdateCountAndText(-5, 0);
    EXPECT_EQ(w.goal->GetFakeCount(), 7);
    EXPECT_EQ(w.goal->GetCount(), 9);
    EXPECT_EQ(w.caption->text(), "7");
    // The argument is added, not assigned: 9 - 2 = 7. This call leaves the caption as it was.
    w.goal->SetRealCount(-2);
    EXPECT_EQ(w.goal->GetCount(), 7);
    EXPECT_EQ(w.caption->text(), "7");
}

TEST(GoalObjects, ReachingZeroShowsTheMarkThenShrinksAwayTwoRealSecondsLater) {
    GoalWorld w;
    w.scene.time().SetTimeScale(0.5f);  // the wait is real time, the shrink game time
    w.goal->Setup(0, 2);
    // Taking 5 from 2 stops at 0 and does not go negative.
    w.goal->UpdateCountAndText(-5, 0);
    EXPECT_EQ(w.goal->GetCount(), 0);
    EXPECT_EQ(w.caption->text(), "0");
    EXPECT_FALSE(w.caption->gameObject().activeSelf());
    EXPECT_TRUE(w.mark->activeSelf());

    w.Run(2.0);
    EXPECT_FLOAT_EQ(w.scale(), 1.0f);
    w.Run(0.5);  // a quarter second of game time into the shrink
    EXPECT_LT(w.scale(), 1.0f);
    EXPECT_GT(w.scale(), 0.0f);
    EXPECT_TRUE(w.widget->activeSelf());
    // Together with the run before it this is 1.1 s of real time, 0.55 s of game time at half
    // speed, which is enough for the shrink to end and switch the widget off.
    w.Run(0.6);
    EXPECT_FLOAT_EQ(w.scale(), 0.0f);
    EXPECT_FALSE(w.widget->activeSelf());
}

TEST(GoalObjects, AnUpdateThatLeavesItAtZeroCompletesAgain) {
    GoalWorld w;
    w.goal->Setup(1, 1);
    w.goal->UpdateCountAndText(-1, 1);
    w.Run(2.6);
    ASSERT_FALSE(w.widget->activeSelf());

    // Shown again as it was: another update by nothing repeats the whole completion.
    w.widget->SetActive(true);
    w.widget->transform().SetLocalScale(glm::vec3(1.0f));
    w.caption->gameObject().SetActive(true);
    w.mark->SetActive(false);
    // A change of 0 is enough: completion depends on the count being zero after the update, not on
    // it having just got there.
    w.goal->UpdateCountAndText(0, 1);
    EXPECT_FALSE(w.caption->gameObject().activeSelf());
    EXPECT_TRUE(w.mark->activeSelf());
    // Just short of the 2 s wait, so the widget is still on; the next 0.7 s cover the rest of the
    // wait and the shrink.
    w.Run(1.9);
    EXPECT_TRUE(w.widget->activeSelf());
    w.Run(0.7);
    EXPECT_FALSE(w.widget->activeSelf());

    // Setup starts it afresh.
    w.widget->SetActive(true);
    w.goal->Setup(1, 4);
    EXPECT_TRUE(w.caption->gameObject().activeSelf());
    EXPECT_FALSE(w.mark->activeSelf());
    EXPECT_EQ(w.caption->text(), "4");
    EXPECT_FALSE(w.goal->IsCollect());
}

TEST(GoalObjects, AWidgetDestroyedWhileWaitingIsLeftAlone) {
    GoalWorld w;
    w.goal->Setup(6, 1);
    w.goal->UpdateCountAndText(-1, 10);
    // Destroyed right after the completion has begun, with its wait still to run; 3 s then go past
    // both the wait and the shrink.
    w.scene.Destroy(*w.widget);
    w.Run(3.0);  // the pending shrink finds nothing to touch
    SUCCEED();
}

TEST(GoalObjects, StartAnimationGrowsItToFullSize) {
    GoalWorld w;
    w.widget->transform().SetLocalScale(glm::vec3(0.0f));
    w.goal->StartAnimation();
    float peak = 0.0f;
    // Samples the scale after each of six frames, because the overshoot is over by the time the
    // animation ends.
    for (int i = 0; i < 6; ++i) {
        w.Run(0.1);
        peak = std::max(peak, w.scale());
    }
    EXPECT_GT(peak, 1.0f);  // it overshoots on the way
    EXPECT_FLOAT_EQ(w.scale(), 1.0f);
}
