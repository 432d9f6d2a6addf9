/*
 * Drives the runtime's TouchManager with scripted pointers and checks how presses are shared
 * between the UI and the world. A press on a widget goes to the UI alone, while one beside the
 * widgets raises the world's finger events and still tells a focused field to stop editing. Button
 * clicks and world events go into one log, so a single comparison shows both what happened and
 * what did not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ScriptedPointer.h"
#include "engine/input/TouchManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace kv::engine;
using namespace kv::engine::ui;
using kv::engine::ui::test::UiFixture;

namespace {
// The runtime's touch manager with its UI filter, a button at the centre and a field above it.
struct Screen : UiFixture {
    input::TouchManager* touch;
    Button* button;
    InputField* field;
    std::vector<std::string> log;
    // Declared after log, so the handles are destroyed before the log their handlers write to.
    std::vector<Disposable> subs;
    Screen() {
        touch = scene.GetSystem<input::TouchManager>();
        button = &ImageAt("Button", {0, 0}, {200, 100}).gameObject().AddComponent<Button>();
        button->onClick().AddListener([this] { log.push_back("click"); });
        auto& fieldObj = ImageAt("Field", {0, 400}, {400, 100}).gameObject();
        field = &fieldObj.AddComponent<InputField>();
        field->SetTextComponent(&fieldObj.AddComponent<Text>());
        subs.push_back(touch->onFingerDown().Add([this](const input::Finger&) { log.push_back("world down"); }));
        subs.push_back(touch->onFingerUp().Add([this](const input::Finger&) { log.push_back("world up"); }));
    }
    // Press and release get a frame each, so the manager sees them as two steps. The log is
    // cleared first and holds this tap only.
    std::vector<std::string> Tap(input::ScriptedPointer& p, glm::vec2 canvasAt) {
        log.clear();
        p.Down(Px(canvasAt));
        Frame();
        p.Up();
        Frame();
        return log;
    }
};
}  // namespace

TEST(UiPressFilter, APressOnTheUiClicksItAndNeverReachesTheWorld) {
    Screen s;
    input::ScriptedPointer mouse(s.touch->source(), 0, input::PointerKind::Mouse);
    // Same id as the mouse: only the pointer kind tells the two apart.
    input::ScriptedPointer finger(s.touch->source(), 0, input::PointerKind::Touch);
    EXPECT_EQ(s.Tap(mouse, {0, 0}), (std::vector<std::string>{"click"}));
    EXPECT_EQ(s.Tap(finger, {300, -600}), (std::vector<std::string>{"world down", "world up"}));

    // Mouse 0 and finger 0 are different presses: lifting one leaves the other's press to the UI.
    s.log.clear();
    mouse.Down(s.Px({0, 0}));
    s.Frame();
    finger.Down(s.Px({0, 0}));
    s.Frame();
    // Both pointers now hold the button.
    EXPECT_TRUE(s.button->isPressed());
    finger.Up();
    s.Frame();
    mouse.Up();
    s.Frame();
    // One click per pointer lifted over the button, and no world event from either.
    EXPECT_EQ(s.log, (std::vector<std::string>{"click", "click"}));

    // Switching world input off leaves the UI working.
    s.touch->SetEnabled(false);
    EXPECT_EQ(s.Tap(mouse, {0, 0}), (std::vector<std::string>{"click"}));
}

TEST(UiPressFilter, APressOnTheWorldStillEndsTheFieldsEdit) {
    Screen s;
    input::ScriptedPointer finger(s.touch->source());
    s.Tap(finger, {0, 400});
    ASSERT_TRUE(s.field->isFocused());
    // The world gets its events as usual; the field must learn of the press as well, or it would
    // stay focused.
    EXPECT_EQ(s.Tap(finger, {300, -600}), (std::vector<std::string>{"world down", "world up"}));
    EXPECT_FALSE(s.field->isFocused());
}
