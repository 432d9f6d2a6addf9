/*
 * Checks how anchors, pivot, size and canvas scale turn a rect into screen pixels, and how a pixel
 * position turns back into an anchored one. The expected numbers follow from the fixture's canvas
 * of 1080 x 1920 units on a 540 x 960 screen, so one unit is half a pixel and the centre is at
 * (270, 480). Results are read straight after a change, with no frame in between, so they must be
 * up to date on demand.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace kv::engine;
using namespace kv::engine::ui;
using kv::engine::ui::test::UiFixture;

namespace {
void ExpectVec2Near(glm::vec2 actual, glm::vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}
// Corners run from the lower left (0) to the upper left (1) and the upper right (2); z is dropped.
glm::vec2 Corner(const RectTransform& rt, int i) {
    const auto c = rt.GetWorldCorners()[static_cast<std::size_t>(i)];
    return {c.x, c.y};
}
}  // namespace

TEST(RectTransform, AnchoredPositionAndSizeRoundTripAndPlaceTheRectOnScreen) {
    UiFixture f;
    auto& rt = *f.Rect("Panel", {100, 200}, {200, 100}).GetComponent<RectTransform>();
    ExpectVec2Near(rt.anchoredPosition(), {100, 200});
    ExpectVec2Near(rt.sizeDelta(), {200, 100});
    ExpectVec2Near(rt.size(), {200, 100});
    ExpectVec2Near(Corner(rt, 0), {270, 555});  // centre (320, 580), half size 50 x 25 pixels
    ExpectVec2Near(Corner(rt, 2), {370, 605});
    EXPECT_TRUE(rt.ContainsScreenPoint({320, 580}));
    // The right edge is at 370, so this point lies 10 pixels outside.
    EXPECT_FALSE(rt.ContainsScreenPoint({380, 580}));

    rt.SetAnchoredPosition({-40, 0});
    ExpectVec2Near(rt.anchoredPosition(), {-40, 0});
    // The centre moves to 270 - 40 / 2 = 250, and half the 100-pixel width brings the left edge to
    // 200.
    ExpectVec2Near(Corner(rt, 0), {200, 455});
}

TEST(RectTransform, AnchorsFollowTheCanvasAsTheScreenChanges) {
    UiFixture f;
    auto& corner = *f.Rect("Corner", {0, 0}, {100, 100}).GetComponent<RectTransform>();
    corner.SetAnchors({0, 0}, {0, 0});
    corner.SetPivot({0, 0});
    // The offset runs from the anchor to the pivot, both now at the lower left, so (20, 40) units
    // become (10, 20) pixels.
    corner.SetAnchoredPosition({20, 40});
    auto& top = *f.Rect("Top", {0, 0}, {100, 100}).GetComponent<RectTransform>();
    top.SetAnchors({0.5f, 1}, {0.5f, 1});
    top.SetPivot({0.5f, 1});
    top.SetAnchoredPosition({0, -10});

    ExpectVec2Near(Corner(corner, 0), {10, 20});
    // The top edge is 10 units, or 5 pixels, below 960, and the left edge is 25 pixels left of the
    // centre at 270.
    ExpectVec2Near(Corner(top, 1), {245, 955});

    // A wider phone, matched on width: one canvas unit is one pixel and the canvas is 1080 x 1440.
    f.scene.GetSystem<render::RenderSystem>()->screen().SetSize(1080, 1440);
    ExpectVec2Near(Corner(corner, 0), {20, 40});
    ExpectVec2Near(Corner(top, 1), {490, 1430});
    ExpectVec2Near(f.canvas->canvasSize(), {1080, 1440});
}

TEST(RectTransform, FitLetterboxesAndMatchHeightCoversTheScreen) {
    UiFixture f;
    f.scene.GetSystem<render::RenderSystem>()->screen().SetSize(1080, 1080);
    // With zero size the corners fall on one point, so any of them shows where the anchor is.
    auto& rt = *f.Rect("Corner", {0, 0}, {0, 0}).GetComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});

    f.canvas->SetScaleMode(Canvas::ScaleMode::Fit);
    // Fit takes the smaller of 1080 / 1080 and 1080 / 1920. The canvas is then 1080 * 0.5625 =
    // 607.5 pixels wide, and the rest is split into two side bars.
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 1080.0f / 1920.0f);
    const Rect px = f.canvas->pixelRect();
    EXPECT_FLOAT_EQ(px.x, (1080.0f - 607.5f) / 2.0f);
    EXPECT_FLOAT_EQ(px.width, 607.5f);
    EXPECT_FLOAT_EQ(px.height, 1080.0f);
    ExpectVec2Near(Corner(rt, 0), {px.x, 0});

    f.canvas->SetScaleMode(Canvas::ScaleMode::MatchWidthOrHeight);
    f.canvas->SetMatchWidthOrHeight(1.0f);
    // Matched on height, the scale stays 0.5625 but the canvas widens to 1080 / 0.5625 = 1920
    // units, so no bars remain.
    ExpectVec2Near(f.canvas->canvasSize(), {1920, 1920});
    ExpectVec2Near(Corner(rt, 0), {0, 0});
}

TEST(RectTransform, MovingTheTransformToAScreenPointUpdatesTheAnchoredPosition) {
    UiFixture f;
    auto& obj = f.Rect("Coin", {0, 0}, {50, 50});
    obj.transform().SetPosition({400, 300, 0});
    auto& rt = *obj.GetComponent<RectTransform>();
    // In units from the centre: (400 - 270) / 0.5 = 260 and (300 - 480) / 0.5 = -360.
    ExpectVec2Near(rt.anchoredPosition(), {260, -360});
    const auto c = rt.GetWorldCorners();
    ExpectVec2Near({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}, {400, 300});

    // A template placed through its Transform before it had a rect keeps that placement when copied.
    auto& tpl = f.scene.CreateTemplate("Star");
    tpl.transform().SetLocalPosition({50, 60, 0});
    tpl.AddComponent<RectTransform>();
    auto& copy = f.scene.Instantiate(tpl, f.canvasObject);
    ExpectVec2Near(copy.GetComponent<RectTransform>()->anchoredPosition(), {50, 60});
    // The copy has the default size of 100 x 100, so its lower left corner is 50 units left of and
    // below (50, 60).
    ExpectVec2Near(Corner(*copy.GetComponent<RectTransform>(), 0), UiFixture::Px({0, 10}));
}

TEST(RectTransform, ReparentingKeepsTheScreenPlacementAndStretchFillsTheParent) {
    UiFixture f;
    auto& a = f.Rect("A", {100, 100}, {300, 300});
    auto& b = f.Rect("B", {-200, 300}, {400, 200});
    // The scale makes the reparenting harder: the item must offset B's doubling, or its corners
    // would spread apart.
    b.transform().SetLocalScale({2, 2, 1});
    auto& item = f.Rect("Item", {30, -20}, {60, 40}, &a);
    auto& rt = *item.GetComponent<RectTransform>();
    const auto before = rt.GetWorldCorners();

    item.SetParent(&b);
    const auto after = rt.GetWorldCorners();
    for (int i = 0; i < 4; ++i) ExpectVec2Near({after[i].x, after[i].y}, {before[i].x, before[i].y});
    // Now relative to B's centre, in B's (doubled) units.
    ExpectVec2Near(rt.anchoredPosition(), {(100 + 30 - -200) / 2.0f, (100 - 20 - 300) / 2.0f});

    auto& fill = f.Rect("Fill", {10, 10}, {10, 10}, &b);
    auto& frt = *fill.GetComponent<RectTransform>();
    frt.Stretch();
    // Size is measured in the parent's own units, so B's scale of 2 does not show in it.
    ExpectVec2Near(frt.size(), {400, 200});
    b.GetComponent<RectTransform>()->SetSizeDelta({500, 100});
    ExpectVec2Near(frt.size(), {500, 100});
}
