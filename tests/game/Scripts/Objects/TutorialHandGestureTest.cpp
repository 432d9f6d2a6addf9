/*
 * Checks which tutorial hands are active for a stored level and a given index, and that a shown
 * hand stays on the screen point of a world target. The helper world puts the level into in-memory
 * preferences, makes the hands from the widget template and registers them with the container.
 * Tests switch hands on, call ShowHandGesture or CloseHandGestures, and compare the active flags
 * or the fingertip's place on the screen.
 */
#include "game/Scripts/Objects/TutorialHandGesture.h"

#include <gtest/gtest.h>

#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/WidgetTemplates.h"
#include "support/LogCapture.h"
#include "support/framework/ScopeWorld.h"

using namespace kv::engine;
using kv::quill::gametemplate::Objects::TutorialHandGesture;
using kv::quill::game::scene::WidgetTemplates;

namespace {
struct Hands : kv::testing::ScopeWorld {
    kv::testing::LogCapture log;
    std::shared_ptr<prefs::InMemoryPlayerPrefs> prefs = std::make_shared<prefs::InMemoryPlayerPrefs>();
    TutorialHandGesture* hands;
    Hands(int level, int count) {
        prefs->SetInt("Level", level);
        // The preferences are filled and provided before Build, so the level is already there when
        // the hands get their services.
        scene.services().ProvideAs<prefs::InMemoryPlayerPrefs, prefs::IPlayerPrefs>(prefs);
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        hands = &WidgetTemplates::MakeTutorialHandGesture(scene, canvas, count);
        // The lambda reaches the hands through this, so the pointer has to be set before Build
        // runs it. The scene holds the object; the pointer only refers to it.
        Build([this](di::ContainerBuilder& b, const kv::testing::TestScope::Options&) { b.RegisterComponent(*hands); });
    }
    // Gives each listed hand's own active flag in list order. The extra hand, handGestureNew, is
    // not in the list and is checked apart.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& h : hands->handGestureList()) out.push_back(h->activeSelf());
        return out;
    }
    // Starting with every hand on lets a test tell a call that hid a hand from a call that did
    // nothing.
    void ShowAll() {
        hands->handGestureNew()->SetActive(true);
        for (const auto& h : hands->handGestureList()) h->SetActive(true);
    }
};
}  // namespace

TEST(TutorialHandGesture, ShowsOneHandOnTheTutorialLevelsWithinItsBounds) {
    {
        Hands w(0, 2);
        w.ShowAll();
        w.hands->ShowHandGesture(3);  // past the count: nothing changes
        EXPECT_TRUE(w.hands->handGestureNew()->activeSelf());
        EXPECT_EQ(w.Shown(), (std::vector<bool>{true, true}));
        // Two hands have the indices 0 and 1, so 2 gets past the bound check but matches no hand,
        // and all of them end up off.
        w.hands->ShowHandGesture(2);  // equal to the count: all hidden
        EXPECT_FALSE(w.hands->handGestureNew()->activeSelf());
        EXPECT_EQ(w.Shown(), (std::vector<bool>{false, false}));
    }
    {
        Hands w(3, 3);
        w.ShowAll();
        w.hands->ShowHandGesture(2);  // not a tutorial level: only the extra hand goes
        EXPECT_FALSE(w.hands->handGestureNew()->activeSelf());
        EXPECT_EQ(w.Shown(), (std::vector<bool>{true, true, true}));
    }
    // Index 1 of three leaves just the middle hand on, which shows that its neighbours are
    // switched off and not merely left alone.
    for (int level : {1, 5}) {
        Hands w(level, 3);
        w.ShowAll();
        w.hands->ShowHandGesture(1);
        EXPECT_EQ(w.Shown(), (std::vector<bool>{false, true, false})) << level;
        w.hands->CloseHandGestures();
        EXPECT_EQ(w.Shown(), (std::vector<bool>{false, false, false})) << level;
        EXPECT_FALSE(w.hands->handGestureNew()->activeSelf());
    }
}

// A shown hand's fingertip follows the target's point on the screen: at the first frame, after the target
// moves (a board scroll) and after the window changes size; without a target the hands stay put.
TEST(TutorialHandGesture, KeepsAShownHandsFingertipOnTheTargetsScreenPoint) {
    Hands w(1, 3);
    auto& cameraObject = w.scene.CreateObject("Camera");
    cameraObject.transform().SetPosition({0.0f, 8.0f, -6.0f});
    cameraObject.transform().SetEulerAngles({55.0f, 0.0f, 0.0f});
    const auto& camera = cameraObject.AddComponent<render::Camera>();
    auto& screen = w.scene.GetSystem<render::RenderSystem>()->screen();
    screen.SetSize(540, 960);
    auto* hand = w.hands->handGestureList()[1].get();
    // The position is compared with the camera's pixels as it stands, and it marks the fingertip
    // because the pivot lies there.
    auto tipOnScreen = [&] {
        const glm::vec3 p = hand->transform().position();
        return glm::vec2(p.x, p.y);
    };
    auto screenOf = [&](const glm::vec3& world) {
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        return glm::vec2(p.x, p.y);
    };

    // Shown first without a target to note where the hand lies by itself; the last check uses this
    // to prove that following really moved it.
    w.hands->ShowHandGesture(1);
    w.Step();
    const glm::vec2 unplaced = tipOnScreen();
    EXPECT_EQ(hand->GetComponent<ui::RectTransform>()->pivot(), TutorialHandGesture::kFingertip) << "the pivot is the fingertip";

    glm::vec3 target{1.0f, 0.0f, 2.0f};
    // The callback reads the variable by reference each time it is asked, so assigning to it below
    // is enough to move the target.
    w.hands->SetTarget([&] { return std::optional<glm::vec3>(target); });
    w.hands->ShowHandGesture(1);
    EXPECT_LT(glm::distance(tipOnScreen(), screenOf(target)), 0.01f) << "placed as it is shown";
    target = {-1.5f, 0.0f, 0.5f};
    w.Step();
    EXPECT_LT(glm::distance(tipOnScreen(), screenOf(target)), 0.01f) << "after the target moved";
    // Both the size and the aspect change (0.56 to 0.77), so the same world point falls on another
    // pixel and a placement kept from the old window would fail.
    screen.SetSize(1080, 1400);
    w.Step();
    EXPECT_LT(glm::distance(tipOnScreen(), screenOf(target)), 0.01f) << "after the window grew";
    EXPECT_EQ(w.hands->handGestureList()[0]->transform().position(), w.hands->handGestureList()[2]->transform().position())
        << "hidden hands are not moved";

    // An empty optional means there is no target now. The hand must keep its last place, not
    // return to where it lay before it had one.
    w.hands->SetTarget([] { return std::optional<glm::vec3>(); });
    const glm::vec2 before = tipOnScreen();
    w.Step();
    EXPECT_EQ(tipOnScreen(), before) << "no target: the hand stays";
    EXPECT_NE(before, unplaced);
}
