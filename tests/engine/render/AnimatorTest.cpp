/*
 * Steps a scene in fixed time slices and checks how triggers start clips that bend an object's
 * local position or scale for a while. Setting a trigger only records the request. The clip's
 * effect on the transform is read after Scene::FrameSeconds has run, so the order is add
 * parameter, set trigger, step, then assert. The trigger log needs no frame and is read straight
 * after the calls.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"

using namespace kv::engine;
using namespace kv::engine::render;

namespace {
// Ten steps make 0.5 s and twenty make 1 s. The loops below count on this to reach a clip's peak
// or run past its end.
constexpr double kFrame = 0.05;
}

TEST(Animator, TriggerPlaysItsClipOnTopOfOtherMovementAndReturnsToRest) {
    Scene scene;
    auto& cannon = scene.CreateObject("Cannon");
    auto& anim = cannon.AddComponent<Animator>();
    anim.AddTrigger("Shoot", AnimationClip::Kick("Recoil", {0, 0, -1}, 0.5f));

    anim.SetTrigger("Shoot");
    scene.FrameSeconds(kFrame);
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_LT(cannon.transform().localPosition().z, 0.0f);
    EXPECT_FALSE(anim.IsTriggerSet("Shoot"));  // used up by its clip

    // Something else moves the cannon meanwhile: both moves add up.
    cannon.transform().SetLocalPosition(cannon.transform().localPosition() + glm::vec3(2, 0, 0));
    // One frame has already run, so this brings the total to 1.05 s, well past the 0.5 s recoil.
    // The offset of 2 in x must survive while z returns to 0, which fails if the clip restores a
    // position saved at its start.
    for (int i = 0; i < 20; ++i) scene.FrameSeconds(kFrame);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_NEAR(cannon.transform().localPosition().x, 2.0f, 1e-6f);
    EXPECT_NEAR(cannon.transform().localPosition().z, 0.0f, 1e-6f);
}

TEST(Animator, RecordsEveryTriggerAndKeepsParametersInOrder) {
    Scene scene;
    auto& obj = scene.CreateObject("Swap");
    auto& anim = obj.AddComponent<Animator>();
    anim.AddTrigger("Play");
    anim.AddBool("Idle", true);
    anim.AddTrigger("Stop");

    anim.SetTrigger("Play");
    anim.SetTrigger("Stop");
    anim.SetTrigger("Nope");  // not a parameter: reported, still recorded
    EXPECT_EQ(anim.triggerLog(), (std::vector<std::string>{"Play", "Stop", "Nope"}));
    scene.FrameSeconds(kFrame);
    EXPECT_TRUE(anim.IsTriggerSet("Play"));  // no clip: stays set until reset
    anim.ResetTrigger("Play");
    EXPECT_FALSE(anim.IsTriggerSet("Play"));
    EXPECT_TRUE(anim.GetBool("Idle"));

    // The bool was added between two triggers, so finding it at index 1 shows one shared insertion
    // order rather than a grouping by type. A size of 3 also shows that setting "Nope" did not
    // create a parameter.
    const auto params = anim.parameters();
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[1].name, "Idle");
    EXPECT_EQ(params[1].type, Animator::ParameterType::Bool);
    EXPECT_EQ(params[2].type, Animator::ParameterType::Trigger);
}

TEST(Animator, PunchScalesFromTheCurrentScaleAndHidingResetsIt) {
    Scene scene;
    auto& obj = scene.CreateObject("Panel");
    obj.transform().SetLocalScale(glm::vec3(2.0f));
    auto& anim = obj.AddComponent<Animator>();
    // The factor multiplies the scale found at the start: 2.0 * 1.5 = 3.0 at the peak, 0.5 s into
    // the 1 s clip. A clip writing absolute scale would give 1.5.
    anim.AddTrigger("Up", AnimationClip::Punch("Pop", 1.5f, 1.0f));
    anim.SetTrigger("Up");
    for (int i = 0; i < 10; ++i) scene.FrameSeconds(kFrame);  // half way: the peak
    EXPECT_NEAR(obj.transform().localScale().x, 3.0f, 1e-5f);
    // No frame runs between hiding and the checks, so deactivation itself has to undo the scale
    // and drop the clip.
    obj.SetActive(false);
    EXPECT_NEAR(obj.transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(anim.currentClip(), nullptr);
}
