/*
 * Checks how tweens and delayed calls live and end: loops, kills, cancellation, destroyed owners,
 * failing setters and a scene that goes away. Time advances only through the scene's frames, so a
 * result is tied to an exact update. A kill takes effect at once on the tween, but a coroutine
 * waiting on it resumes in a later update and never inside the killing call. Completion callbacks
 * run for a natural end or a kill that asks for completion, and stay silent otherwise.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TaskScheduler.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace kv::engine;
using namespace kv::engine::tween;
using namespace kv::engine::tween::tweentest;

namespace {

class TweenManagerTest : public TweenFixture {};

class Weight final : public ComponentT<Weight> {
public:
    float value = 0.0f;
};

// The coroutine keeps its own copy of the tween interface across the delay, while the transform
// and scene are raw pointers that must still be alive when it resumes.
tasks::Task<> StartTweenAfterDelay(Tweens tweens, Transform* t, Scene* scene) {
    co_await scene->GetSystem<tasks::TaskScheduler>()->Delay(0.2);
    tweens.DOMoveX(*t, 3.0f, 0.3f).SetEase(Ease::Linear);
}

}  // namespace

TEST_F(TweenManagerTest, YoyoOfTwoLoopsGoesOutAndEndsExactlyOnTheStart) {
    auto& t = NewTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    int completions = 0;
    auto tween = tweens.DOScale(t, 1.5f, 0.3f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    // Three frames finish the outward loop, so the scale sits exactly on the turning point.
    Frames(3);
    EXPECT_EQ(t.localScale(), glm::vec3(1.5f));
    Frames(2);
    // Two thirds of the way back from 1.5 to 1 leaves 1 + 0.5 / 3, about 1.167.
    EXPECT_NEAR(t.localScale().x, 1.0f + 0.5f / 3.0f, 1e-5f);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(tween.IsComplete());
    Frames(5);
    tween.Kill(true);  // a finished tween stays finished
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
}

TEST_F(TweenManagerTest, RestartLoopsJumpBackAndEndOnTheEnd) {
    float v = 0.0f;
    tweens.To([] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 0.4f).SetEase(Ease::Linear).SetLoops(3);
    // Three loops of 0.4 s need twelve frames. After five, 0.5 s have passed, and the 0.1 s beyond
    // the first loop is a quarter of the next.
    Frames(5);
    EXPECT_FLOAT_EQ(v, 0.25f);  // 0.1 s into the second loop
    Frames(7);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenManagerTest, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    auto& t = NewTransform();
    int completions = 0;
    auto tween = tweens.DOMove(t, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Frames(2);
    // The end value and the callback both arrive inside this call, before another frame runs. The
    // frames that follow must not run the callback again.
    tween.Kill(true);
    EXPECT_EQ(t.position(), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, AwaiterGoesOnInTheCompletingUpdateButAfterAKillOnlyOnTheNextUpdate) {
    auto& a = NewTransform("a");
    auto& b = NewTransform("b");
    AwaitProbe done, killed;
    AwaitTween(tweens.DOMove(a, {1.0f, 0.0f, 0.0f}, 0.3f), &done, &scene).Forget();
    auto victim = tweens.DOMove(b, {1.0f, 0.0f, 0.0f}, 0.3f);
    AwaitTween(victim, &killed, &scene).Forget();
    Frames(2);
    victim.Kill();
    // Killing does not run the waiting coroutine from the caller's stack. It resumes in frame 3,
    // the same frame in which the other tween completes, and completed tells the two endings
    // apart.
    EXPECT_FALSE(killed.resumed);
    Frames(1);
    EXPECT_TRUE(done.resumed);
    EXPECT_EQ(done.frame, 3);
    EXPECT_TRUE(done.completed);
    EXPECT_TRUE(killed.resumed);
    EXPECT_EQ(killed.frame, 3);
    EXPECT_FALSE(killed.completed);
}

TEST_F(TweenManagerTest, KillAllStopsEveryTweenWhereItStandsWithoutCompletions) {
    auto& t = NewTransform();
    float v = 0.0f;
    int completions = 0;
    auto move = tweens.DOMove(t, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    auto value = tweens.To([] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    AwaitProbe probe;
    AwaitTween(move, &probe, &scene).Forget();
    Frames(4);
    // Read before the kill, so the later comparison shows that neither KillAll nor the following
    // frames moved the values.
    const glm::vec3 stood = t.position();
    const float vStood = v;

    tweens.KillAll();
    EXPECT_FALSE(probe.resumed);  // never inside KillAll
    EXPECT_TRUE(move.IsKilled());
    EXPECT_TRUE(value.IsKilled());
    EXPECT_EQ(tweens.manager().activeTweenCount(), 0u);

    Frames(1);
    EXPECT_TRUE(probe.resumed);
    EXPECT_EQ(probe.frame, 5);
    EXPECT_FALSE(probe.completed);
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(t.position(), stood);
    EXPECT_EQ(v, vStood);
}

TEST_F(TweenManagerTest, RealTimeIgnoresTheTimeScaleWhileGameTimeRunsFaster) {
    scene.time().SetTimeScale(2.5f);
    float game = 0.0f, real = 0.0f;
    bool realCall = false, gameCall = false;
    auto gameTween = tweens.To([] { return 0.0f; }, [&](float x) { game = x; }, 1.0f, 1.0f);
    // SetUpdate(true) puts this tween on real time, while the one above keeps the default scaled
    // time.
    auto realTween = tweens.To([] { return 0.0f; }, [&](float x) { real = x; }, 1.0f, 1.0f).SetUpdate(true);
    auto realDelayed = tweens.DelayedCall(1.0f, [&] { realCall = true; });
    // Delayed calls count real time by default; the false switches this one to scaled game time.
    tweens.DelayedCall(1.0f, [&] { gameCall = true; }, false);

    Frames(4);  // 0.4 s real = 1.0 s of game time
    EXPECT_TRUE(gameTween.IsComplete());
    EXPECT_EQ(game, 1.0f);
    EXPECT_TRUE(gameCall);
    EXPECT_FALSE(realCall);
    EXPECT_TRUE(realDelayed.IsActive());
    EXPECT_TRUE(realTween.IsActive());
    // This makes 0.9 s of real time, just short of the 1 s delay; the tenth frame reaches it.
    Frames(5);
    EXPECT_FALSE(realCall);
    Frames(1);
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(realDelayed.IsActive());
    EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenManagerTest, DelayedCallsSurviveKillAllAndDieAloneOrWithTheirOwner) {
    auto& owner = scene.CreateObject("owner");
    std::vector<std::string> fired;
    // At 0.1 s a frame, 0.35 s first elapses in the fourth frame, which leaves time to kill one
    // call and destroy the owner of another after the first.
    tweens.DelayedCall(0.35f, [&] { fired.push_back("survivor"); });
    auto killed = tweens.DelayedCall(0.35f, [&] { fired.push_back("killed"); });
    tweens.DelayedCall(0.35f, [&] { fired.push_back("orphan"); }, true, &owner);
    // A zero delay still waits for the next update and does not call back from inside DelayedCall.
    tweens.DelayedCall(0.0f, [&] { fired.push_back("next update"); });
    tweens.KillAll();
    Frames(1);
    EXPECT_EQ(fired, std::vector<std::string>{"next update"});
    killed.Kill();
    scene.Destroy(owner);
    Frames(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"next update", "survivor"}));
    EXPECT_EQ(tweens.manager().activeDelayedCallCount(), 0u);
}

TEST_F(TweenManagerTest, DestroyedTargetTakesItsTweensWithIt) {
    auto& go = scene.CreateObject("piece");
    auto& weight = go.AddComponent<Weight>();
    Weight* raw = &weight;  // game code writes setters like this; the owner link keeps them safe
    int completions = 0;
    // The last argument names the component as owner. Without it nothing would tie the raw pointer
    // in these lambdas to the component's lifetime, and they would go on using it after the
    // component is gone.
    auto value = tweens.To([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 80.0f, 1.0f, raw)
                     .OnComplete([&] { ++completions; });
    auto move = tweens.DOMove(go.transform(), {0.0f, 5.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    AwaitProbe probe;
    AwaitTween(move, &probe, &scene).Forget();
    Frames(2);
    scene.Destroy(go);
    Frames(1);  // gone at the end of this frame
    Frames(1);
    EXPECT_TRUE(value.IsKilled());
    EXPECT_TRUE(move.IsKilled());
    EXPECT_FALSE(probe.resumed);
    // In total this runs well past the 1 s duration, so a tween that had wrongly survived would
    // have completed and raised the count.
    Frames(12);
    EXPECT_TRUE(probe.resumed);
    EXPECT_FALSE(probe.completed);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenManagerTest, TokenStopsTheMoveWhereItStandsAndTheWaitEndsQuietly) {
    auto& stage = NewTransform("stage");
    tasks::CancellationTokenSource cts;
    auto move = tweens.DOMove(stage, {0.0f, 0.0f, -2.4f}, 1.0f).SetEase(Ease::Linear).BindToken(cts.Token());
    AwaitProbe probe;
    // The task is kept rather than forgotten, so the test can ask whether it finished or faulted.
    auto routine = AwaitTween(move, &probe, &scene);
    Frames(5);
    cts.Cancel();
    const glm::vec3 stood = stage.position();
    // Half of the second has passed, so the move stands at half of -2.4.
    EXPECT_NEAR(stood.z, -1.2f, 1e-5f);
    EXPECT_FALSE(probe.resumed);
    Frames(1);
    EXPECT_TRUE(routine.IsCompleted());
    // Cancellation ends the wait as a normal return and not as an exception; the coroutine learns
    // of it from IsComplete.
    EXPECT_FALSE(routine.IsFaulted());
    EXPECT_TRUE(probe.resumed);
    EXPECT_FALSE(probe.completed);
    Frames(10);
    EXPECT_EQ(stage.position(), stood);

    // A token that has already fired kills the tween before it moves.
    auto late = tweens.DOMove(stage, {9.0f, 9.0f, 9.0f}, 1.0f).BindToken(cts.Token());
    EXPECT_TRUE(late.IsKilled());
    Frames(3);
    EXPECT_EQ(stage.position(), stood);
}

TEST_F(TweenManagerTest, TheLaterTweenOnOneValueWins) {
    auto& button = NewTransform("button");
    tweens.DOScale(button, 0.0f, 0.5f).SetEase(Ease::OutBack);
    tweens.DOScale(button, 1.0f, 0.5f).SetEase(Ease::OutBack);
    // At 0.3 s the shrink writes a value below 0, and the later grow overwrites it in the same
    // update. A result strictly above 1 also needs the grow to start from a scale below 1, so it
    // must read its start after the shrink's first write.
    Frames(3);
    EXPECT_GT(button.localScale().x, 1.0f);  // the grow's overshoot; the shrink alone would be below 0
    Frames(2);
    EXPECT_EQ(button.localScale(), glm::vec3(1.0f));
}

TEST_F(TweenManagerTest, TimeCountsFromWhenTheTweenIsMade) {
    auto& fromRoutine = NewTransform("routine");
    auto& delayed = NewTransform("delayed");
    StartTweenAfterDelay(tweens, &fromRoutine, &scene).Forget();
    Frames(2);  // the routine starts its 0.3 s tween during the update at 0.2 s; it gets none of that frame
    EXPECT_EQ(fromRoutine.position().x, 0.0f);
    delayed.SetPosition({2.0f, 0.0f, 0.0f});
    // The 0.2 s delay and 0.2 s duration count from here, at 0.2 s of scene time, so the move
    // begins at 0.4 s and ends at 0.6 s.
    tweens.DOMoveX(delayed, 3.0f, 0.2f).SetEase(Ease::Linear).SetDelay(0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(fromRoutine.position().x, 1.0f);
    EXPECT_EQ(delayed.position().x, 2.0f);    // still in its delay
    delayed.SetPosition({0.0f, 0.0f, 0.0f});  // it starts from where it stands when the delay ends
    Frames(2);
    EXPECT_EQ(fromRoutine.position().x, 3.0f);
    // Halfway from 0 to 3. Had the start been read when the tween was made, at x = 2, this would
    // be 2.5.
    EXPECT_FLOAT_EQ(delayed.position().x, 1.5f);
    Frames(1);
    EXPECT_EQ(delayed.position().x, 3.0f);
}

TEST_F(TweenManagerTest, InfiniteLoopsRunUntilKilled) {
    float v = 0.0f;
    auto pulse = tweens.To([] { return 0.0f; }, [&](float x) { v = x; }, 1.0f, 0.2f).SetLoops(-1, LoopType::Yoyo);
    AwaitProbe probe;
    AwaitTween(pulse, &probe, &scene).Forget();
    // 10.1 s divided by 0.2 s is 50.5 loops.
    Frames(101);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FLOAT_EQ(v, 0.5f);  // halfway through its 51st loop, in-out-quad
    pulse.Kill();
    Frames(1);
    EXPECT_TRUE(probe.resumed);
}

TEST_F(TweenManagerTest, AFailingSetterIsLoggedAndOnlyItsTweenStops) {
    std::vector<std::string> logged;
    // The sink is global and captures a local by reference, so it has to be cleared before this
    // test returns. That happens ahead of the ASSERT, which can leave the function early.
    Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    float good = 0.0f;
    auto broken = tweens.To([] { return 0.0f; }, [](float) { throw std::runtime_error("boom"); }, 1.0f, 1.0f);
    tweens.To([] { return 0.0f; }, [&](float x) { good = x; }, 1.0f, 1.0f);
    Frames(10);
    Log::SetSink(nullptr);
    EXPECT_TRUE(broken.IsKilled());
    EXPECT_EQ(good, 1.0f);
    // One entry after ten frames shows that the tween stopped at its first throw instead of
    // failing again in each update.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

TEST(TweenShutdown, HandlesAndAwaitersOutliveTheSceneSafely) {
    // The handle and the probe sit outside the inner block so that they outlive the scene. The
    // waiting coroutine holds a pointer to that scene, so resuming it afterwards would read a
    // destroyed object.
    Tween survivor;
    AwaitProbe probe;
    {
        Scene scene;
        InstallRuntimeSystems(scene);
        Tweens tweens(scene);
        auto& t = scene.CreateObject("t").transform();
        survivor = tweens.DOMove(t, {1.0f, 0.0f, 0.0f}, 5.0f);
        AwaitTween(survivor, &probe, &scene).Forget();
        scene.Frame(kFrame);
    }
    survivor.Kill(true);  // the scene is gone: nothing to move and no one to resume
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_FALSE(probe.resumed);
}
