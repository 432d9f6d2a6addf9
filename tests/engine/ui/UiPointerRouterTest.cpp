/*
 * Sends presses and releases straight to UiPointerRouter and checks which button clicks and
 * whether the UI or the world gets the pointer. PointerDown decides the owner and returns true
 * when the UI took the press; PointerUp gives the same answer for that pointer, whatever lies
 * under it by then. A click further needs the release to be over the pressed button, with that
 * button still active and interactable.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiFixture.h"

using namespace kv::engine;
using namespace kv::engine::ui;
using kv::engine::ui::test::UiFixture;

namespace {
// Settings spans canvas x -300 to -100 and Shop 100 to 300, both y -100 to 100. They share a panel
// without a graphic, so one SetActive call hides both.
struct Buttons : UiFixture {
    GameObject* panel;
    Button* settings;
    Button* shop;
    int settingsClicks = 0, shopClicks = 0;
    Buttons() {
        panel = &Rect("Panel", {0, 0}, {800, 800});
        settings = &ImageAt("Settings", {-200, 0}, {200, 200}, panel).gameObject().AddComponent<Button>();
        shop = &ImageAt("Shop", {200, 0}, {200, 200}, panel).gameObject().AddComponent<Button>();
        settings->onClick().AddListener([this] { ++settingsClicks; });
        shop->onClick().AddListener([this] { ++shopClicks; });
    }
    // Also checks that the release goes to whoever took the press, even when it ends elsewhere.
    bool Tap(glm::vec2 down, glm::vec2 up) {
        const bool took = router().PointerDown(0, Px(down));
        EXPECT_EQ(router().PointerUp(0, Px(up)), took);
        return took;
    }
};
}  // namespace

TEST(UiPointerRouter, ClickGoesToTheButtonPressedWhenReleasedOverIt) {
    struct Case {
        glm::vec2 down, up;
        bool took;
        int settings, shop;
    };
    const Case cases[] = {
        {{-200, 0}, {-200, 0}, true, 1, 0},     // tap
        {{-200, 0}, {-150, 50}, true, 1, 0},    // small slide, still on it
        {{-200, 0}, {200, 0}, true, 0, 0},      // released over another button: nobody clicks
        {{-200, 0}, {-200, 600}, true, 0, 0},   // dragged off
        {{-200, 600}, {-200, 0}, false, 0, 0},  // pressed on the world, released on a button
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so click counts start at zero and no press carries over.
        Buttons b;
        EXPECT_EQ(b.Tap(c.down, c.up), c.took);
        EXPECT_EQ(b.settingsClicks, c.settings);
        EXPECT_EQ(b.shopClicks, c.shop);
    }
}

TEST(UiPointerRouter, InactiveParentMeansNoClickAndThePressGoesToTheWorld) {
    Buttons b;
    b.panel->SetActive(false);
    // Nothing else lies under the hidden button, so the router declines the press.
    EXPECT_FALSE(b.Tap({-200, 0}, {-200, 0}));
    EXPECT_EQ(b.settingsClicks, 0);

    // Hidden between press and release: no click either, but the press stays the UI's.
    b.panel->SetActive(true);
    EXPECT_TRUE(b.router().PointerDown(3, UiFixture::Px({-200, 0})));
    b.panel->SetActive(false);
    // Ownership was settled at the press, so the release is not handed to the world, which never
    // saw the press begin.
    EXPECT_TRUE(b.router().PointerUp(3, UiFixture::Px({-200, 0})));
    EXPECT_EQ(b.settingsClicks, 0);
}

TEST(UiPointerRouter, NonInteractableButtonTakesThePressButGetsNoClick) {
    Buttons b;
    b.shop->SetInteractable(false);
    // Were the press declined here, a tap on a locked button would act on the world behind it.
    EXPECT_TRUE(b.Tap({200, 0}, {200, 0}));
    EXPECT_EQ(b.shopClicks, 0);

    // Made non-interactable while held: no click at release.
    EXPECT_TRUE(b.router().PointerDown(0, UiFixture::Px({-200, 0})));
    EXPECT_TRUE(b.settings->isPressed());
    b.settings->SetInteractable(false);
    b.router().PointerUp(0, UiFixture::Px({-200, 0}));
    EXPECT_EQ(b.settingsClicks, 0);
    // The release clears the pressed state even though no click follows.
    EXPECT_FALSE(b.settings->isPressed());
}

TEST(UiPointerRouter, PressedButtonIsDrawnTintedWhileHeld) {
    Buttons b;
    b.router().PointerDown(0, UiFixture::Px({200, 0}));
    EXPECT_TRUE(b.router().OwnsPointer(0));
    b.Frame();
    // The image keeps its default white, so the tinted result is exactly the pressed colour.
    EXPECT_EQ(b.recorder->FindUi("Shop")->color, b.shop->colors().pressed);
    b.router().PointerUp(0, UiFixture::Px({200, 0}));
    // Ownership ends with the release itself; the drawn colour follows in the next frame.
    EXPECT_FALSE(b.router().OwnsPointer(0));
    b.Frame();
    EXPECT_EQ(b.recorder->FindUi("Shop")->color, render::Color::White());
    EXPECT_EQ(b.shopClicks, 1);
}
