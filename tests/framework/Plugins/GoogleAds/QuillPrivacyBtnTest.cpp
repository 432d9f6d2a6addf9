/*
 * Drives a privacy button component through creation, a click, disabling and enabling, in a scene
 * that has the runtime systems installed. One test puts it on an object that already holds a
 * ui::Button, the other on an object without one, and its effects are read from the button's state
 * and from clickSource(), which stays null until a click.
 */
#include "framework/Plugins/GoogleAds/QuillPrivacyBtn.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"

using namespace kv::engine;
using kv::quill::corekit::plugins::googleads::QuillPrivacyBtn;

TEST(QuillPrivacyBtn, AClickLeavesTheButtonUsableAndItsRunCancelled) {
    Scene scene;
    InstallRuntimeSystems(scene);
    auto& obj = scene.CreateObject("privacy");
    auto& button = obj.AddComponent<ui::Button>();
    int sceneClicks = 0;
    button.onClick().AddPersistentListener([&] { ++sceneClicks; });
    button.SetInteractable(false);
    auto& privacy = obj.AddComponent<QuillPrivacyBtn>();
    EXPECT_TRUE(button.interactable());  // made interactable when created
    EXPECT_EQ(privacy.clickSource(), nullptr);

    button.Click();
    EXPECT_TRUE(button.interactable());
    EXPECT_TRUE(obj.activeSelf());
    ASSERT_NE(privacy.clickSource(), nullptr);
    EXPECT_TRUE(privacy.clickSource()->IsCancellationRequested());

    int otherClicks = 0;
    button.onClick().AddListener([&] { ++otherClicks; });
    privacy.SetEnabled(false);  // drops every code-added listener, the scene's stay
    button.Click();
    EXPECT_EQ(otherClicks, 0);
    // Two clicks reach the scene's listener, one before the disable and one after it, so disabling
    // the component leaves the button itself clickable.
    EXPECT_EQ(sceneClicks, 2);
}

TEST(QuillPrivacyBtn, WithoutAButtonItIsInert) {
    Scene scene;
    InstallRuntimeSystems(scene);
    auto& obj = scene.CreateObject("privacy");
    auto& privacy = obj.AddComponent<QuillPrivacyBtn>();
    privacy.SetEnabled(false);
    privacy.SetEnabled(true);
    EXPECT_EQ(privacy.clickSource(), nullptr);
}
