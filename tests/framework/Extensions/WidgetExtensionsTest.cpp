/*
 * Checks three small display helpers, each on a scene or material of its own: changing only the
 * alpha of a colour, clearing an animator's triggers, and showing the app version in a text. Each
 * test sets values the helper must leave alone, or sets its input first, and then reads the result
 * back.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Extensions/AnimatorExtensions.h"
#include "framework/Extensions/ColorExtensions.h"
#include "framework/Utility/AppVersionText.h"

using namespace kv::engine;
using namespace kv::quill::corekit;

TEST(ColorExtensions, SetAlphaKeepsTheColour) {
    Scene scene;
    auto& image = scene.CreateObject("img").AddComponent<ui::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    extensions::ColorExtensions::SetAlpha(image, 0.25f);
    EXPECT_FLOAT_EQ(image.color().r, 0.2f);
    EXPECT_FLOAT_EQ(image.color().a, 0.25f);

    auto base = render::Material::Create("m", {1, 0, 0, 1});
    extensions::ColorExtensions::SetAlpha(*base, 0.5f);
    EXPECT_FLOAT_EQ(base->GetColor(render::Material::kBaseColor).a, 0.5f);
    // This material has its colour set under kColor, while the one above is read through
    // kBaseColor. SetAlpha must reach the alpha in both cases.
    render::Material plain;
    plain.SetColor(render::Material::kColor, {0, 1, 0, 1});
    extensions::ColorExtensions::SetAlpha(plain, 0.1f);
    EXPECT_FLOAT_EQ(plain.GetColor(render::Material::kColor).a, 0.1f);
    EXPECT_FLOAT_EQ(plain.GetColor(render::Material::kColor).g, 1.0f);
}

TEST(AnimatorExtensions, ResetAllTriggersLeavesOtherParameters) {
    Scene scene;
    auto& animator = scene.CreateObject("a").AddComponent<render::Animator>();
    animator.AddTrigger("Shoot");
    // The bool sits between the two triggers, so a reset that stopped at the first other parameter
    // would leave "Hit" set.
    animator.AddBool("Open");
    animator.AddTrigger("Hit");
    animator.SetTrigger("Shoot");
    animator.SetTrigger("Hit");
    animator.SetBool("Open", true);
    extensions::AnimatorExtensions::ResetAllTriggers(animator);
    EXPECT_FALSE(animator.IsTriggerSet("Shoot"));
    EXPECT_FALSE(animator.IsTriggerSet("Hit"));
    EXPECT_TRUE(animator.GetBool("Open"));
}

TEST(AppVersionText, ShowsTheVersionBeforeTheFirstFrame) {
    Scene scene;
    InstallRuntimeSystems(scene);
    // The version is set before the component is added, so it is already there whenever the
    // component reads it.
    scene.app().SetVersion("2.3.4");
    auto& label = scene.CreateObject("version");
    auto& text = label.AddComponent<ui::Text>();
    label.AddComponent<utility::AppVersionText>();
    scene.FrameSeconds(0.016);
    EXPECT_EQ(text.text(), "v 2.3.4");
}
