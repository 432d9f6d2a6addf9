/*
 * Checks the conversion between RGBA and hue, saturation and brightness, blending in that space,
 * and the text form. Hue is a fraction of a full turn, so 1/3 is green and both 0 and 1 are red.
 * The tables go from colour to HSB, then there and back, and the later tests take on hues outside
 * the wheel and the ends of a blend where hue or saturation means nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/vec4.hpp>

#include "framework/Utility/HSBColor.h"
#include "support/LogCapture.h"

using kv::quill::corekit::utility::HSBColor;

namespace {

void ExpectHsb(const HSBColor& got, const HSBColor& want, const char* what) {
    EXPECT_FLOAT_EQ(got.h, want.h) << what;
    EXPECT_FLOAT_EQ(got.s, want.s) << what;
    EXPECT_FLOAT_EQ(got.b, want.b) << what;
    EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

// Uses an absolute tolerance because converted channels carry rounding errors. Next to an expected
// 0 a relative comparison, as EXPECT_FLOAT_EQ makes, would refuse even a tiny one.
void ExpectColorNear(const glm::vec4& got, const glm::vec4& want, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << what << " channel " << i;
}

}  // namespace

TEST(HSBColor, FromColorFindsHueSaturationAndBrightness) {
    struct Case {
        const char* what;
        glm::vec4 color;
        HSBColor hsb;
    };
    // Hues worked in degrees: yellow is 120 + 60 * (0 - 1) = 60, which is 1/6 of a turn. Red above
    // blue gives 60 * (0 - 0.5) = -30, brought up to 330. Dim orange gives 60 * 0.25 / 0.5 = 30,
    // with brightness 0.5 from its largest channel.
    const Case cases[] = {
        {"red", {1, 0, 0, 1}, {0, 1, 1, 1}},
        {"green", {0, 1, 0, 1}, {1.0f / 3.0f, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}, {2.0f / 3.0f, 1, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {"black keeps alpha", {0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}},
        {"yellow takes the green formula", {1, 1, 0, 1}, {1.0f / 6.0f, 1, 1, 1}},
        {"red above blue wraps past 360", {1, 0, 0.5f, 0.25f}, {330.0f / 360.0f, 1, 1, 0.25f}},
        {"dim orange", {0.5f, 0.25f, 0, 1}, {30.0f / 360.0f, 1, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        ExpectHsb(HSBColor::FromColor(c.color), c.hsb, c.what);
        ExpectHsb(HSBColor(c.color), c.hsb, c.what);
    }
}

TEST(HSBColor, ColoursSurviveTheRoundTrip) {
    const glm::vec4 colors[] = {
        {1, 0, 0, 1},     {0, 1, 0, 1},       {0, 0, 1, 1},          {1, 1, 0, 1},    {0, 1, 1, 0.5f},
        {1, 0, 1, 1},     {0.2f, 0.4f, 0.6f, 1}, {0.9f, 0.1f, 0.3f, 0}, {0.5f, 0.5f, 0.5f, 1},
        {0.643137f, 0.321568f, 0.329411f, 1},   {0.4f, 1, 0.84f, 1},   {0, 0, 0, 1},
    };
    for (const auto& color : colors) ExpectColorNear(HSBColor::FromColor(color).ToColor(), color, "round trip");
}

TEST(HSBColor, ToColorOutsideTheWheel) {
    // Past a full turn with some saturation there is no sector: black, with the alpha given.
    ExpectColorNear(HSBColor(1.5f, 0.8f, 0.9f, 0.4f).ToColor(), {0, 0, 0, 0.4f}, "hue above 360");
    // Without saturation the hue does not matter.
    ExpectColorNear(HSBColor(1.5f, 0.0f, 0.7f, 1.0f).ToColor(), {0.7f, 0.7f, 0.7f, 1}, "grey, hue above 360");
    // The constructor with three values leaves alpha at 1.
    ExpectColorNear(HSBColor(0.3f, 0.0f, 0.7f).ToColor(), {0.7f, 0.7f, 0.7f, 1}, "grey");
    // Exactly a full turn is the last sector, red again.
    ExpectColorNear(HSBColor(1.0f, 1.0f, 1.0f).ToColor(), {1, 0, 0, 1}, "hue 360");
    // Channels are clamped, alpha is not.
    ExpectColorNear(HSBColor(0.0f, 0.0f, 2.0f, 1.5f).ToColor(), {1, 1, 1, 1.5f}, "too bright");
}

TEST(HSBColor, LerpGoesTheShortWayRoundAndClampsT) {
    // The hues are 324 and 36 degrees, 72 apart across the seam. Halfway is 360 when coming from
    // the first and 0 when coming from the second: the same red, written as 1 and as 0.
    const HSBColor late(0.9f, 1, 1, 1), early(0.1f, 1, 1, 1);
    EXPECT_FLOAT_EQ(HSBColor::Lerp(late, early, 0.5f).h, 1.0f);  // across 0, a full turn, not 0.5
    EXPECT_FLOAT_EQ(HSBColor::Lerp(early, late, 0.5f).h, 0.0f);
    ExpectHsb(HSBColor::Lerp(late, early, 2.0f), early, "t 2 acts as 1");
    ExpectHsb(HSBColor::Lerp(late, early, -1.0f), late, "t -1 acts as 0");

    // Black has no hue or saturation of its own and grey no hue, so blending their stored 0.25
    // would tint the result. Against blue, black gives brightness (0 + 0.6) / 2 = 0.3 and alpha
    // 0.5. Grey gives saturation (0 + 0.8) / 2 = 0.4 and brightness 0.55.
    const HSBColor blue(2.0f / 3.0f, 0.8f, 0.6f, 1), black(0.25f, 0.5f, 0.0f, 0.0f), grey(0.25f, 0.0f, 0.5f, 1);
    ExpectHsb(HSBColor::Lerp(black, blue, 0.5f), {blue.h, blue.s, 0.3f, 0.5f}, "black end takes hue and saturation");
    ExpectHsb(HSBColor::Lerp(blue, black, 0.5f), {blue.h, blue.s, 0.3f, 0.5f}, "black end, other side");
    ExpectHsb(HSBColor::Lerp(grey, blue, 0.5f), {blue.h, 0.4f, 0.55f, 1}, "grey end takes the hue only");

    // Red is at 0 and blue at 240 degrees. The short way runs backwards through 300, which is
    // magenta, while a blend channel by channel would give 0.5, 0, 0.5.
    const glm::vec4 mixed = HSBColor::LerpViaHSB({1, 0, 0, 1}, {0, 0, 1, 1}, 0.5f);
    ExpectColorNear(mixed, {1, 0, 1, 1}, "red to blue passes magenta, not dark purple");
}

TEST(HSBColor, LerpWithAFarOffHueStillFinishes) {
    // At 1e30 a float does not change when one turn is added or taken away, so a loop that steps
    // the hue into range would never end. For infinity only the return of the call is checked.
    const float farOff[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity()};
    for (const float h : farOff) {
        const HSBColor end = HSBColor::Lerp(HSBColor(h, 1, 1), HSBColor(0.1f, 1, 1), 0.5f);
        if (std::isfinite(h)) {
            EXPECT_GE(end.h, 0.0f) << h;
            EXPECT_LE(end.h, 1.0f) << h;
        }
    }
}

TEST(HSBColor, TextAndTestLines) {
    EXPECT_EQ(HSBColor::FromColor({1, 0, 0, 1}).ToString(), "H:0 S:1 B:1");
    // The alpha of 0.3 does not appear in the text.
    EXPECT_EQ(HSBColor(0.5f, 0.25f, 0.125f, 0.3f).ToString(), "H:0.5 S:0.25 B:0.125");

    kv::testing::LogCapture log(true);
    HSBColor::Test();
    ASSERT_EQ(log.lines().size(), 7u);
    EXPECT_EQ(log.lines()[0], "red: H:0 S:1 B:1");
    EXPECT_EQ(log.lines()[3], "grey: H:0 S:0 B:0.5");
    // rfind from position 0 returns 0 only if the line starts with this text, so the HSB values
    // after it are left open.
    EXPECT_EQ(log.lines()[6].rfind("164,82,84   .... 0.643137f, 0.321568f, 0.329411f  :", 0), 0u);
}
