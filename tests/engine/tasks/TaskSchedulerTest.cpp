#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/TaskUtils.h"
#include "support/TaskWorld.h"

using namespace kv::engine;
using namespace kv::engine::tasks;

namespace {
using World = kv::testing::TaskWorld;

// Records the frame it resumed on.
Task<> WaitAndStamp(World& w, double seconds, DelayType type, int& resumedAt) {
    co_await w.scheduler->Delay(seconds, type);
    resumedAt = w.frame;
}

Task<> WaitCancellable(World& w, double seconds, CancellationToken token, int& resumedAt, bool& cancelled) {
    try {
        co_await w.scheduler->Delay(seconds, DelayType::GameTime, token);
    } catch (const OperationCanceledException&) {
        cancelled = true;
    }
    resumedAt = w.frame;
}

Task<> TwoNextFrames(World& w, std::vector<int>& frames) {
    co_await w.scheduler->NextFrame();
    frames.push_back(w.frame);
    co_await w.scheduler->NextFrame();
    frames.push_back(w.frame);
}

// Holds a resource across a long wait, to see that teardown frees it.
struct Resource {
    explicit Resource(bool* f) : freed(f) {}
    bool* freed;
    ~Resource() { *freed = true; }
};
Task<> HoldAcrossLongWait(World& w, std::shared_ptr<Resource> r) {
    co_await w.scheduler->Delay(100.0);
    r.reset();
}
Task<> AwaitInner(Task<> inner, bool& reached) {
    co_await inner;
    reached = true;
}
}  // namespace

TEST(TaskScheduler, GameDelaysFollowTheTimeScaleAndRealDelaysIgnoreIt) {
    World w;
    w.scene.time().SetTimeScale(2.5f);  // 1 s of game time passes in 0.4 s of real time
    int game = -1, real = -1, shortGame = -1;
    WaitAndStamp(w, 1.0, DelayType::GameTime, game).Forget();
    WaitAndStamp(w, 1.0, DelayType::RealTime, real).Forget();
    WaitAndStamp(w, 0.25, DelayType::GameTime, shortGame).Forget();
    w.Step(3);
    EXPECT_EQ(game, -1);
    EXPECT_EQ(shortGame, 1);  // 0.25 s game is 0.1 s real: the first frame, never frame 16 of 1/60
    w.Step(1);
    EXPECT_EQ(game, 4);
    w.Step(5);
    EXPECT_EQ(real, -1);
    w.Step(1);
    EXPECT_EQ(real, 10);
}

TEST(TaskScheduler, ZeroDelayAndFinishedTasksContinueAtOnce) {
    World w;
    int zero = -1;
    auto t = WaitAndStamp(w, 0.0, DelayType::GameTime, zero);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(zero, 0);  // before any frame
    bool reached = false;
    AwaitInner(CompletedTask(), reached).Forget();
    EXPECT_TRUE(reached);
    EXPECT_EQ(w.scheduler->pendingCount(), 0u);
}

TEST(TaskScheduler, NextFrameWaitsOneUpdateEachTime) {
    World w;
    std::vector<int> frames;
    TwoNextFrames(w, frames).Forget();
    w.Step(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST(TaskScheduler, CancelledDelayEndsOnTheNextUpdate) {
    World w;
    CancellationTokenSource cts;
    int at = -1;
    bool cancelled = false;
    WaitCancellable(w, 10.0, cts.Token(), at, cancelled).Forget();
    w.Step(2);
    cts.Cancel();
    EXPECT_EQ(at, -1);  // never inside Cancel()
    w.Step(1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(at, 3);

    // Already cancelled: the wait ends at once.
    bool again = false;
    WaitCancellable(w, 10.0, cts.Token(), at, again).Forget();
    EXPECT_TRUE(again);
}

TEST(TaskScheduler, ShutdownDestroysRoutinesStillWaiting) {
    bool freed = false, reached = false;
    Task<> outer;
    {
        World w;
        outer = AwaitInner(HoldAcrossLongWait(w, std::make_shared<Resource>(&freed)), reached);
        w.Step(2);
        EXPECT_FALSE(freed);
    }  // the scene goes with both frames still suspended
    EXPECT_TRUE(freed);
    EXPECT_FALSE(reached);
    // Whoever still holds the task sees it ended by cancellation, not as a success.
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_TRUE(outer.IsFaulted());
    EXPECT_THROW(outer.Result(), OperationCanceledException);
}
