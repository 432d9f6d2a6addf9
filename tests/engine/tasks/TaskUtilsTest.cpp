/*
 * Checks how tasks end: by result, failure or cancellation, and on which frame. Small coroutines
 * wait on the World's scheduler and write what happened into variables of the test, which steps
 * the World and reads them. The expected frames rest on a step of 0.1 s, so a wait of 1.0 s ends
 * on frame 10. Tasks start running when they are called, before anyone awaits them. The last two
 * tests cover cancellation sources, linked tokens and callbacks without a World.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/tasks/OperationCanceledException.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/TaskUtils.h"
#include "support/LogCapture.h"
#include "support/TaskWorld.h"

using namespace kv::engine;
using namespace kv::engine::tasks;

namespace {
using World = kv::testing::TaskWorld;

// Waits without looking at any token, then marks the frame it finished on.
Task<> Deaf(World& w, double seconds, int& finishedAt) {
    co_await w.scheduler->Delay(seconds);
    finishedAt = w.frame;
}
Task<> FailAfter(World& w, double seconds, const char* what) {
    co_await w.scheduler->Delay(seconds);
    throw std::runtime_error(what);
}
Task<> FailAtOnce() {
    throw std::runtime_error("failed at once");
    // Never reached, but it makes the function a coroutine: the exception is then kept in the
    // returned task instead of being thrown at the caller.
    co_return;
}
Task<> CancelledAtOnce() {
    throw OperationCanceledException();
    co_return;
}
Task<int> Value(World& w, double seconds, int v) {
    co_await w.scheduler->Delay(seconds);
    co_return v;
}
// Runs the attached wait and stamps how it ended.
Task<> Attached(World& w, Task<> inner, CancellationToken token, TaskScheduler* s, int& endedAt, bool& cancelled) {
    try {
        co_await AttachExternalCancellation(std::move(inner), token, s);
    } catch (const OperationCanceledException&) {
        cancelled = true;
    }
    endedAt = w.frame;
}
// Stamps the frame on which the first wait ended and the one after it, to show whether they are
// different updates.
Task<> ThenNextFrame(World& w, Task<bool> first, std::vector<int>& frames) {
    co_await first;
    frames.push_back(w.frame);
    co_await w.scheduler->NextFrame();
    frames.push_back(w.frame);
}
// Leaves 1 for cancelled and 0 for completed; the tests start from -1, which would mean that the
// task never ended.
Task<> Collect(Task<bool> t, int& result) { result = (co_await t) ? 1 : 0; }
Task<> Sum(Task<int> a, Task<int> b, int& out) { out = co_await a + co_await b; }
}  // namespace

TEST(TaskUtils, AttachedCancellationEndsTheWaitWhileTheInnerTaskRunsOn) {
    World w;
    CancellationTokenSource cts;
    int innerDone = -1, endedAt = -1;
    bool cancelled = false;
    Attached(w, Deaf(w, 1.0, innerDone), cts.Token(), w.scheduler, endedAt, cancelled).Forget();
    w.Step(2);
    cts.Cancel();
    EXPECT_EQ(endedAt, -1);  // with a scheduler, the waiter resumes on the next update
    w.Step(1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(endedAt, 3);
    // Seven more steps after frame 3 reach frame 10, when the inner 1.0 s wait ends.
    w.Step(7);
    EXPECT_EQ(innerDone, 10);  // the inner routine was never stopped

    // Without a scheduler the waiter resumes inside Cancel().
    CancellationTokenSource now;
    int innerDone2 = -1, endedAt2 = -1;
    bool cancelled2 = false;
    // The null scheduler is the only difference from the first half; no step is taken between
    // Cancel() and the checks.
    Attached(w, Deaf(w, 1.0, innerDone2), now.Token(), nullptr, endedAt2, cancelled2).Forget();
    now.Cancel();
    EXPECT_TRUE(cancelled2);
    EXPECT_EQ(endedAt2, w.frame);
}

TEST(TaskUtils, AttachedCancellationPassesResultsAndFailuresThrough) {
    World w;
    CancellationTokenSource cts;
    int innerDone = -1, endedAt = -1;
    bool cancelled = false;
    Attached(w, Deaf(w, 0.2, innerDone), cts.Token(), w.scheduler, endedAt, cancelled).Forget();
    w.Step(2);
    EXPECT_EQ(endedAt, 2);
    EXPECT_FALSE(cancelled);
    cts.Cancel();  // too late to matter
    // One more step, so that a resume queued by the late Cancel() would have the chance to show.
    w.Step(1);
    EXPECT_FALSE(cancelled);

    auto failed = AttachExternalCancellation(FailAfter(w, 0.1, "inner broke"), CancellationToken::None(), w.scheduler);
    w.Step(1);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST(TaskUtils, AFailureAfterTheWaitWasCancelledIsStillLogged) {
    // Declared before the World, so it is destroyed after it and still captures while the World is
    // torn down.
    kv::testing::LogCapture log;
    World w;
    CancellationTokenSource cts;
    auto t = AttachExternalCancellation(FailAfter(w, 0.5, "late failure"), cts.Token(), w.scheduler);
    t.Forget();
    // The wait ends as cancelled, but the inner task runs on and fails at 0.5 s, on frame 5.
    // Nobody awaits it by then, so the log is the only place where the failure can appear.
    cts.Cancel();
    w.Step(6);
    EXPECT_TRUE(log.Contains("late failure"));
}

TEST(TaskUtils, SuppressCancellationThrowReportsAFlag) {
    World w;
    int cancelled = -1, completed = -1;
    Collect(SuppressCancellationThrow(CancelledAtOnce()), cancelled).Forget();
    Collect(SuppressCancellationThrow(CompletedTask()), completed).Forget();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(completed, 0);
    auto other = SuppressCancellationThrow(FailAtOnce());
    ASSERT_TRUE(other.IsFaulted());
    EXPECT_THROW(other.Result(), std::runtime_error);  // other failures pass on
}

TEST(TaskUtils, ACancelledWaiterThatWaitsForTheNextFrameDoesNotRunTwiceInOneUpdate) {
    World w;
    CancellationTokenSource cts;
    int innerDone = -1;
    std::vector<int> frames;
    auto wait = AttachExternalCancellation(Deaf(w, 5.0, innerDone), cts.Token(), w.scheduler);
    ThenNextFrame(w, SuppressCancellationThrow(std::move(wait)), frames).Forget();
    w.Step(1);
    cts.Cancel();
    w.Step(3);
    // Cancelled after frame 1, the waiter resumes in update 2 and asks for the next frame from
    // there. That request must wait for update 3; served in the same update it would give {2, 2}.
    EXPECT_EQ(frames, (std::vector<int>{2, 3}));
}

TEST(TaskUtils, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailure) {
    World w;
    int a = -1, b = -1;
    // The waits end on frames 3 and 1 and the last task is already complete, so the whole is done
    // on frame 3.
    auto all = WhenAll({Deaf(w, 0.3, a), Deaf(w, 0.1, b), CompletedTask()});
    w.Step(2);
    EXPECT_FALSE(all.IsCompleted());
    w.Step(1);
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_FALSE(all.IsFaulted());
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);

    int c = -1;
    // "third" fails on frame 1 and "second" on frame 2, yet the result is settled on frame 3 with
    // the failure that stands first in the list.
    auto failing = WhenAll({Deaf(w, 0.3, c), FailAfter(w, 0.2, "second"), FailAfter(w, 0.1, "third")});
    w.Step(2);
    EXPECT_FALSE(failing.IsCompleted());  // still waits for the slowest
    w.Step(1);
    ASSERT_TRUE(failing.IsFaulted());
    try {
        failing.Result();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "second");  // first in list order, not in time
    }
    // An empty list has nothing to wait for.
    EXPECT_TRUE(WhenAll({}).IsCompleted());

    int sum = 0;
    // Both tasks are already running when Sum awaits the first, so the two take 0.2 s together;
    // one after the other they would need 0.3 s and a third step.
    Sum(Value(w, 0.2, 3), Value(w, 0.1, 4), sum).Forget();
    w.Step(2);
    EXPECT_EQ(sum, 7);
}

TEST(TaskUtils, FireAndForgetLogsAFailureAndTheProgramGoesOn) {
    kv::testing::LogCapture log;
    World w;
    // The task has already failed when Forget() is called, so the log is checked before any step.
    FailAtOnce().Forget();
    EXPECT_TRUE(log.Contains("failed at once"));
    FailAfter(w, 0.1, "failed later").Forget();
    CancelledAtOnce().Forget();
    int after = -1;
    Deaf(w, 0.2, after).Forget();
    w.Step(2);
    EXPECT_TRUE(log.Contains("failed later"));
    // One line for each of the two real failures and none for the cancelled task.
    EXPECT_EQ(log.lines().size(), 2u);  // cancellation ends a routine quietly
    EXPECT_EQ(after, 2);
}

TEST(TaskUtils, CompletionSourceResumesItsWaiterInsideTheSetCall) {
    TaskCompletionSource<int> tcs;
    EXPECT_THROW(tcs.GetTask().Result(), std::logic_error);  // not finished: no value to read
    int got = 0;
    // The lambda captures nothing and takes its data as parameters. The lambda object dies at the
    // end of this statement while its coroutine is still suspended, so captures would dangle;
    // parameters live in the coroutine itself.
    auto waiter = [](Task<int> t, int& out) -> Task<> { out = co_await t; }(tcs.GetTask(), got);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(tcs.TrySetResult(9));
    EXPECT_EQ(got, 9);
    // The first result stands: a later one is refused and reported by the return value.
    EXPECT_FALSE(tcs.TrySetResult(10));
    EXPECT_TRUE(waiter.IsCompleted());

    TaskCompletionSource<> cancelled;
    EXPECT_TRUE(cancelled.TrySetCanceled());
    EXPECT_THROW(cancelled.GetTask().Result(), OperationCanceledException);
}

TEST(CancellationToken, LinkedSourcesFollowAnyOfTheirTokens) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    int fired = 0;
    linked->Token().Register([&] { ++fired; });
    b.Cancel();
    EXPECT_TRUE(linked->IsCancellationRequested());
    // The linked source has already fired through b, so a second parent must not run the callback
    // again.
    a.Cancel();
    EXPECT_EQ(fired, 1);

    CancellationTokenSource c;
    auto early = CancellationTokenSource::CreateLinkedTokenSource({a.Token()});
    EXPECT_TRUE(early->IsCancellationRequested());  // linked to one already fired
    auto detached = CancellationTokenSource::CreateLinkedTokenSource({c.Token(), CancellationToken::None()});
    // Dispose() cuts the link to c, so the Cancel() that follows no longer reaches this source.
    detached->Dispose();
    c.Cancel();
    EXPECT_FALSE(detached->IsCancellationRequested());
    detached.reset();
    // The source is a temporary that is gone after this statement. Its end does not count as a
    // cancellation.
    auto outlived = CancellationTokenSource::CreateLinkedTokenSource({CancellationTokenSource().Token()});
    EXPECT_FALSE(outlived->IsCancellationRequested());
}

TEST(CancellationToken, RegistrationsRunOnceAndCanBeWithdrawn) {
    CancellationTokenSource cts;
    std::vector<int> calls;
    // Empty until the third registration fills it. The first callback reads it by reference, so it
    // must be set before Cancel() runs.
    Disposable withdrawnMidway;
    cts.Token().Register([&] {
        calls.push_back(1);
        withdrawnMidway->Dispose();  // its owner is going away: it must not run
    });
    auto withdrawn = cts.Token().Register([&] { calls.push_back(2); });
    withdrawnMidway = cts.Token().Register([&] { calls.push_back(5); });
    // The exception is logged and must not keep the callbacks registered after it from running.
    cts.Token().Register([&] { throw std::runtime_error("a broken callback"); });
    cts.Token().Register([&] { calls.push_back(3); });
    withdrawn->Dispose();
    {
        kv::testing::LogCapture log;
        cts.Cancel();
        EXPECT_TRUE(log.Contains("a broken callback"));
    }
    // A second Cancel() runs no callback again.
    cts.Cancel();
    cts.Token().Register([&] { calls.push_back(4); });  // already fired: at once
    // 2 was withdrawn before Cancel() and 5 during it. The others ran in the order in which they
    // were registered, and 4 ran as soon as it was added.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    EXPECT_NO_THROW(CancellationToken::None().ThrowIfCancellationRequested());
    EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}
