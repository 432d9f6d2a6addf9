/*
 * Checks which finger events the touch manager sends out in each frame, and in what order.
 * Scripted pointers queue presses, moves and lifts, one frame works through them, and the handlers
 * write what they receive into a log that is compared as a whole. The tests cover events that pile
 * up within a frame, second fingers while multi-touch is off, switching the manager off and on,
 * and presses claimed by the UI. In these cases a press that is ignored at its start stays ignored
 * until the finger lifts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/OrthographicScreenToWorld.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/TouchManager.h"

using namespace kv::engine;
using namespace kv::engine::input;

namespace {

using Log = std::vector<std::string>;

std::string At(const glm::vec2& p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

// A UI that owns the left strip of the screen (x < 100).
class LeftStripUi final : public IUiPressFilter {
public:
    explicit LeftStripUi(Log* log) : log_(log) {}
    // The strip only decides who gets a press at its start; later moves stay with the owner
    // wherever they go.
    bool TakesPress(const glm::vec2& screen) override { return screen.x < 100.0f; }
    void PressDown(const PointerEvent& e) override { log_->push_back("ui down " + At(e.screen)); }
    void PressMove(const PointerEvent& e) override { log_->push_back("ui move " + At(e.screen)); }
    void PressUp(const PointerEvent& e) override { log_->push_back("ui up " + At(e.screen)); }

private:
    Log* log_;
};

// Wires a scene with multi-touch off to a log of the down, update and up events, each written as
// name, finger index and pixel position.
class TouchManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallRuntimeSystems(scene);
        scene.app().SetMultiTouchEnabled(false);
        touch = scene.GetSystem<TouchManager>();
        // The plane lies at z = 5, so that world positions show the plane's depth and not just a
        // zero.
        touch->SetScreenToWorld(std::make_shared<OrthographicScreenToWorld>(glm::vec3(0, 0, 5), 0.01f));
        Keep(touch->onFingerDown().Add([this](const Finger& f) { Write("down", f); }));
        Keep(touch->onFingerUpdate().Add([this](const Finger& f) {
            Write("update", f);
            lastUpdate = f;
        }));
        Keep(touch->onFingerUp().Add([this](const Finger& f) { Write("up", f); }));
    }
    void Keep(Disposable d) { subs.push_back(std::move(d)); }
    void Write(const char* what, const Finger& f) {
        log.push_back(std::string(what) + " " + std::to_string(f.index) + " " + At(f.screenPosition));
    }
    Log Frame() {
        // Clearing first means that the result holds just this frame's entries. Anything a test
        // does not compare is lost at the next call.
        log.clear();
        scene.FrameSeconds(1.0 / 60.0);
        return log;
    }

    Scene scene;
    TouchManager* touch = nullptr;
    std::vector<Disposable> subs;
    Log log;
    Finger lastUpdate;
};

TEST_F(TouchManagerTest, DownMoveUpGivesTheExactSequence) {
    ScriptedPointer finger(touch->source());
    finger.Down({10, 10});
    EXPECT_EQ(Frame(), (Log{"down 0 10,10", "update 0 10,10"}));

    finger.Move({20, 10});
    finger.Move({30, 10});
    // Two moves within one frame become a single update at the last position.
    EXPECT_EQ(Frame(), (Log{"update 0 30,10"}));
    ASSERT_TRUE(lastUpdate.worldPosition);
    EXPECT_NEAR(lastUpdate.worldPosition->x, 0.3f, 1e-6f);
    EXPECT_NEAR(lastUpdate.worldPosition->y, 0.1f, 1e-6f);
    EXPECT_EQ(lastUpdate.worldPosition->z, 5.0f);
    // The delta spans the whole frame: from 10 to 30 pixels is 0.2 units.
    EXPECT_NEAR(lastUpdate.WorldDelta().x, 0.2f, 1e-6f);

    // A finger that is held still is reported every frame, with no movement.
    EXPECT_EQ(Frame(), (Log{"update 0 30,10"}));
    EXPECT_EQ(lastUpdate.WorldDelta(), glm::vec3(0.0f));

    finger.Up({40, 10});
    // The lift carries a new position, so an update to it comes before the up.
    EXPECT_EQ(Frame(), (Log{"update 0 40,10", "up 0 40,10"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_TRUE(touch->fingers().empty());
}

TEST_F(TouchManagerTest, AtMostOneDownOrUpPerFrame) {
    ScriptedPointer finger(touch->source());
    // All five events are queued before the first frame. A down takes the moves behind it along,
    // but the up waits for the next frame, so the two presses need four frames.
    finger.Down({10, 10});
    finger.Move({20, 10});
    finger.Up({30, 10});
    finger.Down({50, 50});
    finger.Up();
    EXPECT_EQ(Frame(), (Log{"down 0 10,10", "update 0 20,10"}));
    EXPECT_EQ(Frame(), (Log{"update 0 30,10", "up 0 30,10"}));
    // The second press counts as a new finger with the next index, although the same pointer made
    // it.
    EXPECT_EQ(Frame(), (Log{"down 1 50,50", "update 1 50,50"}));
    EXPECT_EQ(Frame(), (Log{"update 1 50,50", "up 1 50,50"}));
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(TouchManagerTest, WithMultiTouchOffOtherFingersWaitUntilAllLift) {
    ScriptedPointer a(touch->source(), 1), b(touch->source(), 2), c(touch->source(), 3), d(touch->source(), 4);
    a.Down({10, 10});
    EXPECT_EQ(Frame(), (Log{"down 0 10,10", "update 0 10,10"}));
    // The second finger comes down while the first is held, so its press is ignored, and so are
    // its move and its lift later on.
    b.Down({200, 200});
    EXPECT_EQ(Frame(), (Log{"update 0 10,10"}));
    b.Move({210, 200});
    a.Up();
    EXPECT_EQ(Frame(), (Log{"update 0 10,10", "up 0 10,10"}));
    // The first finger is gone, but one ignored finger still touches the screen, so this press is
    // ignored too.
    c.Down({300, 300});  // b is still down
    EXPECT_EQ(Frame(), Log{});
    b.Up();
    c.Up();
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(Frame(), Log{});
    d.Down({400, 400});
    // The index is 1 and not 3: the two ignored presses used up none.
    EXPECT_EQ(Frame(), (Log{"down 1 400,400", "update 1 400,400"}));

    scene.app().SetMultiTouchEnabled(true);
    a.Down({20, 20});
    Frame();
    // The finger from the single-touch part is still held, and with multi-touch on the new one
    // joins it.
    EXPECT_EQ(touch->fingers().size(), 2u);
}

TEST_F(TouchManagerTest, SwitchingOffInsideAHandlerDropsTheRestOfThatDispatch) {
    bool toggleBack = false;
    // This handler is added after the fixture's, so the down is logged before the manager goes
    // off. The handler added next must not run.
    Keep(touch->onFingerDown().Add([&](const Finger&) {
        touch->SetEnabled(false);
        if (toggleBack) touch->SetEnabled(true);
    }));
    Keep(touch->onFingerDown().Add([&](const Finger&) { log.push_back("late handler"); }));

    ScriptedPointer finger(touch->source());
    finger.Down({10, 10});
    EXPECT_EQ(Frame(), (Log{"down 0 10,10"}));  // no later handler, no update
    finger.Move({20, 10});
    EXPECT_EQ(Frame(), Log{});
    finger.Up();
    EXPECT_EQ(Frame(), Log{});

    // Off and on again inside one handler: the rest is still dropped, and the finger stays ignored.
    touch->SetEnabled(true);
    toggleBack = true;
    finger.Down({30, 30});
    // The fixture's handler still runs first and logs the down. Being enabled again by the end of
    // the handler does not bring back the late handler or the update.
    EXPECT_EQ(Frame(), (Log{"down 1 30,30"}));
    EXPECT_TRUE(touch->enabled());
    finger.Move({40, 30});
    EXPECT_EQ(Frame(), Log{});
    finger.Up();
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(TouchManagerTest, AFingerDownWhenSwitchedBackOnIsIgnoredUntilItLifts) {
    ScriptedPointer finger(touch->source());
    finger.Down({10, 10});
    Frame();
    touch->SetEnabled(false);
    // Switching off sends no up for the finger that was being held.
    EXPECT_EQ(Frame(), Log{});
    touch->SetEnabled(true);
    finger.Move({20, 10});
    EXPECT_EQ(Frame(), Log{});
    finger.Up();
    EXPECT_EQ(Frame(), Log{});

    // Pressed while off, still held when it comes back.
    touch->SetEnabled(false);
    finger.Down({50, 50});
    Frame();
    touch->SetEnabled(true);
    EXPECT_EQ(Frame(), Log{});
    finger.Up();
    Frame();
    finger.Down({60, 60});
    // The press made while the manager was off took no index, so this one is 1.
    EXPECT_EQ(Frame(), (Log{"down 1 60,60", "update 1 60,60"}));
}

TEST_F(TouchManagerTest, APressTheUiTakesNeverReachesTheWorld) {
    // The UI writes to the same log as the world's handlers, so the order between the two can be
    // compared.
    touch->SetUiPressFilter(std::make_shared<LeftStripUi>(&log));
    ScriptedPointer ui(touch->source(), 1), world(touch->source(), 2);

    ui.Down({50, 50});
    EXPECT_EQ(Frame(), (Log{"ui down 50,50"}));
    ui.Move({150, 50});  // leaving the strip keeps the press with the UI
    EXPECT_EQ(Frame(), (Log{"ui move 150,50"}));
    ui.Up();
    EXPECT_EQ(Frame(), (Log{"ui up 150,50"}));

    world.Down({200, 50});
    EXPECT_EQ(Frame(), (Log{"down 0 200,50", "update 0 200,50"}));
    ui.Down({20, 20});  // the UI still takes a second finger; the world finger carries on
    // Multi-touch is off here, yet the UI gets its press while a world finger is held: that limit
    // applies to world fingers.
    EXPECT_EQ(Frame(), (Log{"ui down 20,20", "update 0 200,50"}));
    ui.Up();
    world.Up();
    // Two frames let both lifts through before the next part starts.
    Frame();
    Frame();

    // World input switched off does not switch the UI off.
    touch->SetEnabled(false);
    ui.Down({30, 30});
    ui.Up();
    // The down goes out in this frame and the up in the next. The log is cleared in between, so
    // only the up is compared.
    Frame();
    EXPECT_EQ(Frame(), (Log{"ui up 30,30"}));
}

TEST(PointerSource, DropsSynthesisedEventsAndKeepsMouseAndTouchApart) {
    Scene scene;
    InstallRuntimeSystems(scene);
    auto& touch = *scene.GetSystem<TouchManager>();
    int downs = 0;
    auto sub = touch.onFingerDown().Add([&](const Finger&) { ++downs; });

    // The last field marks the event as synthesised. It is refused on being pushed, so nothing is
    // pending even before a frame runs.
    touch.source().Push({PointerPhase::Down, PointerKind::Mouse, 0, {5, 5}, true});
    EXPECT_EQ(touch.source().pending(), 0u);

    ScriptedPointer mouse(touch.source(), 0, PointerKind::Mouse), finger(touch.source(), 0, PointerKind::Touch);
    mouse.Down({1, 1});
    finger.Down({2, 2});
    scene.FrameSeconds(0.016);
    scene.FrameSeconds(0.016);
    // Multi-touch is left at its starting value here, under which both pointers may be down
    // together.
    EXPECT_EQ(downs, 2);  // the same id under two kinds is two pointers
    EXPECT_EQ(touch.fingers().size(), 2u);
}

}  // namespace
