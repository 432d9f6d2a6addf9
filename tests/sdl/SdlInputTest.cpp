/*
 * Feeds hand-made SDL events through the real queue into SdlInput and checks what comes out:
 * pointer events drained from a PointerSource, or text typed into a focused field. The fixture
 * starts just the events subsystem, and PumpInto plays the part of the app's loop. Nothing is
 * handled until PumpInto runs, so a test that needs a state change between two events must pump in
 * between. SetSurface comes before any pointer event, since it gives the sizes used to turn
 * positions into pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointerRouter.h"

using namespace kv::engine;
using namespace kv::engine::backend::sdl;
using input::PointerKind;
using input::PointerPhase;

namespace {
// The events subsystem alone: SDL's queue without a window.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // A result of 1 means queued; 0 means an event filter dropped it, and a negative value is an
    // error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Fills the `button` member of the event union, so it suits presses and releases. Motion
    // events have another layout and are built in the tests.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Finger positions are fractions of the window from 0 to 1, with y going down, unlike the
    // mouse's window units.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_TouchID touch, SDL_FingerID finger) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static void PumpInto(SdlInput& input) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.Handle(e);
    }
};
}  // namespace

TEST_F(SdlInputTest, MouseAndFingersArriveOnceEachInPixelsFromTheBottomLeft) {
    input::PointerSource source;
    SdlInput input(source, nullptr);
    // Doubled and flipped: the mouse at (100, 200) becomes (200, 960 - 400) = (200, 560). The
    // finger at (0.25, 0.75) becomes (135, 960 - 720) = (135, 240).
    input.SetSurface({270, 480}, {540, 960});  // a high-density screen: two pixels per window unit

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, 0));
    Push(Finger(SDL_FINGERDOWN, 0.25f, 0.75f, 1, 7));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_TOUCH_MOUSEID));  // the finger echoed as a mouse
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 110;
    move.motion.y = 190;
    Push(move);
    move.motion.state = 0;  // hovering: not a drag
    Push(move);
    Push(Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 1, 7));
    Push(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, SDL_MOUSE_TOUCHID, 0));  // the mouse echoed as a finger
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, 0);
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    Push(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1, 7));
    Push(Mouse(SDL_MOUSEBUTTONUP, 110, 190, 0));
    PumpInto(input);

    struct Expected {
        PointerPhase phase;
        PointerKind kind;
        std::int64_t id;
        glm::vec2 at;
    };
    // Six of the ten events get through, in the order they were pushed. The two echoes, the hover
    // and the right button leave nothing.
    const std::vector<Expected> expected = {
        {PointerPhase::Down, PointerKind::Mouse, 0, {200, 560}},
        {PointerPhase::Down, PointerKind::Touch, 7, {135, 240}},
        {PointerPhase::Move, PointerKind::Mouse, 0, {220, 580}},
        {PointerPhase::Move, PointerKind::Touch, 7, {270, 480}},
        {PointerPhase::Up, PointerKind::Touch, 7, {270, 480}},
        {PointerPhase::Up, PointerKind::Mouse, 0, {220, 580}},
    };
    const auto events = source.Drain();
    // An assertion, as the loop indexes both lists by the same number.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].phase, expected[i].phase);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].pointerId, expected[i].id);
        EXPECT_FLOAT_EQ(events[i].screen.x, expected[i].at.x);
        EXPECT_FLOAT_EQ(events[i].screen.y, expected[i].at.y);
    }
}

// A portrait picture pillar-boxed in a landscape window: positions arrive in the picture's pixels, and a
// press that starts in a bar is dropped with its moves and release, while one inside goes on past the edge.
TEST_F(SdlInputTest, InALetterboxedWindowPositionsAreThePicturesAndPressesInTheBarsAreDropped) {
    input::PointerSource source;
    SdlInput input(source, nullptr);
    // The picture spans x 328 to 631 of the window, with a bar on either side.
    input.SetSurface({960, 540}, {960, 540}, render::Viewport{328, 0, 304, 540});

    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.state = SDL_BUTTON_LMASK;
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, 0));  // in the left bar
    drag.motion.x = 400;
    drag.motion.y = 100;
    Push(drag);
    Push(Mouse(SDL_MOUSEBUTTONUP, 400, 100, 0));
    // 0.9 of 960 is x 864, past the picture. The release at 480 is over it, but belongs to a press
    // that was dropped.
    Push(Finger(SDL_FINGERDOWN, 0.9f, 0.5f, 1, 3));  // in the right bar
    Push(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1, 3));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 400, 100, 0));  // on the picture
    drag.motion.x = 900;  // dragged out into the bar: still this press
    Push(drag);
    Push(Mouse(SDL_MOUSEBUTTONUP, 900, 100, 0));
    PumpInto(input);

    const auto events = source.Drain();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    // 400 - 328 = 72 across and 540 - 100 = 440 up.
    EXPECT_EQ(events[0].screen, glm::vec2(72, 440));
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    // 900 - 328 = 572 is beyond the picture's width of 304; a drag is not clamped to the edge.
    EXPECT_EQ(events[1].screen, glm::vec2(572, 440));
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
}

TEST_F(SdlInputTest, TypingBackspaceAndEnterReachTheFocusedField) {
    Scene scene;
    // Must come before GetSystem below, whose result is dereferenced: the router is one of the
    // systems installed here.
    InstallRuntimeSystems(scene);
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    auto& obj = scene.CreateObject("Field", &canvas);
    obj.AddComponent<ui::RectTransform>();
    auto& field = obj.AddComponent<ui::InputField>();
    field.SetTextComponent(&obj.AddComponent<ui::Text>());
    std::vector<std::string> ended;
    field.onEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });
    auto& router = *scene.GetSystem<ui::UiPointerRouter>();
    input::PointerSource source;
    SdlInput input(source, &router);

    const auto text = [](const char* s) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed array; this copy stops at its size and always ends
        // it with a null.
        SDL_strlcpy(e.text.text, s, sizeof(e.text.text));
        return e;
    };
    const auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    };
    Push(text("lost"));  // nothing focused yet
    // Pumped on its own: left in the queue, "lost" would be handled after the field gets the focus
    // and be typed into it.
    PumpInto(input);
    field.ActivateInputField();
    Push(text("ab"));
    Push(text("c"));
    Push(key(SDLK_BACKSPACE));
    Push(key(SDLK_RETURN));
    Push(text("late"));
    PumpInto(input);
    // "ab" and "c" make "abc", backspace takes the c, and return ends the edit, so "late" finds no
    // field.
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
    // Typing makes no pointer events.
    EXPECT_EQ(source.pending(), 0u);
}
