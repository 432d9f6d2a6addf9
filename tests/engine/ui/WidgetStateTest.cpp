/*
 * Sets widget properties, runs a frame and compares the getters and the recorded draws with what
 * was set. Setters change the widget at once, while a draw shows the state at the time of its
 * frame, so each check of the recorder follows a Frame call. The second test separates an image's
 * own colour from the tint its button adds when drawing.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace kv::engine;
using namespace kv::engine::ui;
using kv::engine::ui::test::UiFixture;

TEST(WidgetState, FillAlphaAndColourRoundTripAndReachTheFrame) {
    UiFixture f;
    Image& bar = f.ImageAt("Bar", {0, 0}, {400, 40});
    bar.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Radial360);
    bar.SetFillOrigin(2);

    struct Case {
        float set, expected;
    };
    // Values outside 0 to 1 are clamped: -0.5 reads back as 0 and 1.7 as 1.
    for (const Case c : {Case{0.3f, 0.3f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{-0.5f, 0.0f}, Case{1.7f, 1.0f}}) {
        bar.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar.fillAmount(), c.expected) << "set " << c.set;
    }
    // The loop left the amount at 1, so a partial fill is set again for the frame.
    bar.SetFillAmount(0.3f);
    bar.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(bar.alpha(), 0.25f);
    // SetAlpha replaces the fourth component only; red, green and blue stay as set.
    EXPECT_EQ(bar.color(), render::Color(0.2f, 0.4f, 0.6f, 0.25f));

    Text& label = f.Rect("Label", {0, 100}, {400, 80}).AddComponent<Text>();
    label.SetText("Level 3");
    label.SetAlpha(0.5f);
    label.SetFontSize(40);

    f.Frame();
    const render::UiDraw* d = f.recorder->FindUi("Bar");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fill.method, render::UiFill::Method::Radial360);
    EXPECT_FLOAT_EQ(d->fill.amount, 0.3f);
    EXPECT_EQ(d->fill.origin, 2);
    EXPECT_FLOAT_EQ(d->color.a, 0.25f);
    const render::UiDraw* t = f.recorder->FindUi("Label");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, render::UiDraw::Kind::Text);
    EXPECT_EQ(t->text, "Level 3");
    EXPECT_FLOAT_EQ(t->fontSize, 20.0f);  // canvas units at half a pixel each
    EXPECT_FLOAT_EQ(t->color.a, 0.5f);

    bar.SetType(Image::Type::Simple);
    bar.SetEnabled(false);
    f.Frame();
    // Bar was drawn in the frame before, so finding nothing shows that the recorder answers for
    // the latest frame.
    EXPECT_EQ(f.recorder->FindUi("Bar"), nullptr);
}

TEST(WidgetState, ButtonTintsItsImageByState) {
    UiFixture f;
    Image& img = f.ImageAt("Buy", {0, 0}, {200, 100});
    img.SetColor({1, 0, 0, 1});
    auto& button = img.gameObject().AddComponent<Button>();
    f.Frame();
    // An interactable button at rest leaves the image's colour as it is.
    EXPECT_EQ(f.recorder->FindUi("Buy")->color, render::Color(1, 0, 0, 1));
    button.SetInteractable(false);
    f.Frame();
    // The tint multiplies the image's colour component by component instead of replacing it.
    EXPECT_EQ(f.recorder->FindUi("Buy")->color, (render::Color(1, 0, 0, 1) * button.colors().disabled));
    EXPECT_EQ(img.color(), render::Color(1, 0, 0, 1));  // the tint never writes the image's own colour
}
