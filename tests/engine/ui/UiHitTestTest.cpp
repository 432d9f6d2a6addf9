/*
 * Builds small canvases and asks UiHitTest which graphic lies under a screen pixel. Positions are
 * given in canvas units and turned into pixels by Px, and hits are compared by object name. The
 * cases cover draw order, graphics that let a press through, a blocking popup background, and the
 * step from a hit graphic to the button that would be clicked.
 */
#include <gtest/gtest.h>

#include "engine/ui/BlockingBackground.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHitTest.h"
#include "tests/engine/ui/UiFixture.h"

using namespace kv::engine;
using namespace kv::engine::ui;
using kv::engine::ui::test::UiFixture;

namespace {
// A miss reads as an empty string, so hits and misses are checked the same way.
const char* HitName(const Scene& scene, glm::vec2 px) {
    const Graphic* g = UiHitTest::Raycast(scene, px);
    return g ? g->gameObject().name().c_str() : "";
}
}  // namespace

TEST(UiHitTest, TopmostRaycastTargetWins) {
    UiFixture f;
    f.ImageAt("Back", {0, 0}, {400, 400});
    Image& front = f.ImageAt("Front", {100, 0}, {200, 200});
    // Front spans canvas x 0 to 200 and Icon, centred on it, 75 to 125, so x = 170 is on Front
    // alone and x = -150 only on Back.
    Image& icon = f.ImageAt("Icon", {0, 0}, {50, 50}, &front.gameObject());

    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({100, 0})), "Icon");    // child drawn over its parent
    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({170, 0})), "Front");   // later sibling over earlier
    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({-150, 0})), "Back");
    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({500, 500})), "");

    const auto all = UiHitTest::RaycastAll(f.scene, UiFixture::Px({100, 0}));
    ASSERT_EQ(all.size(), 3u);
    // The list runs from topmost to bottommost, so Back is last.
    EXPECT_EQ(all[2]->gameObject().name(), "Back");

    // What does not take presses lets them through.
    icon.SetRaycastTarget(false);
    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({100, 0})), "Front");
    front.SetEnabled(false);
    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({170, 0})), "Back");
    // Enabled again so that the inactive object is the only reason for the next miss.
    front.SetEnabled(true);
    front.gameObject().SetActive(false);
    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({170, 0})), "Back");
}

TEST(UiHitTest, HigherCanvasWinsAndAPopupBackgroundEatsEverythingBelowIt) {
    UiFixture f;
    f.ImageAt("HudButton", {0, 0}, {200, 200});
    auto& popups = f.scene.CreateObject("Popups");
    popups.AddComponent<Canvas>().SetSortingOrder(10);
    popups.SetActive(false);
    auto& blocker = f.scene.CreateObject("Dim", &popups);
    // Gets no size or position: the blocker must cover the screen without them.
    blocker.AddComponent<RectTransform>();
    blocker.AddComponent<BlockingBackground>();
    f.ImageAt("Ok", {0, -300}, {200, 100}, &popups);

    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({0, 0})), "HudButton");
    popups.SetActive(true);
    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({0, 0})), "Dim");
    EXPECT_STREQ(HitName(f.scene, {1, 1}), "Dim");  // the whole screen, wherever the blocker sits
    EXPECT_STREQ(HitName(f.scene, UiFixture::Px({0, -300})), "Ok");
    // The background takes the hit but leads to no button, so a press on it clicks nothing.
    EXPECT_EQ(UiHitTest::ClickTargetOf(*blocker.GetComponent<BlockingBackground>()), nullptr);

    f.Frame();
    const render::UiDraw* dim = f.recorder->FindUi("Dim");
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->corners[2], glm::vec2(540, 960));
}

TEST(UiHitTest, ANonInteractableButtonStillBlocksButIsTheClickTarget) {
    UiFixture f;
    f.ImageAt("Under", {0, 0}, {400, 400});
    Image& img = f.ImageAt("Locked", {0, 0}, {200, 200});
    auto& button = img.gameObject().AddComponent<Button>();
    button.SetInteractable(false);
    Image& caption = f.ImageAt("Caption", {0, 0}, {100, 50}, &img.gameObject());

    const Graphic* hit = UiHitTest::Raycast(f.scene, UiFixture::Px({0, 0}));
    EXPECT_EQ(hit, &caption);
    // The search climbs from the caption to its parent and ignores the interactable flag; refusing
    // the click is not its job.
    EXPECT_EQ(UiHitTest::ClickTargetOf(caption), &button);  // a press on a caption goes to its button
}
