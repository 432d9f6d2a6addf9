/*
 * Converts colours between RGB and hue, saturation and brightness, and blends them in that second
 * form. LerpViaHSB shows the whole path: FromColor on both ends, Lerp between them, ToColor on the
 * result. Hue is stored as a fraction of a turn but worked out in degrees, so FromColor, ToColor
 * and Lerp scale by 360 on the way in or out. Nothing is kept between calls.
 */
#include "framework/Utility/HSBColor.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/string_cast.hpp>

#include "engine/core/Log.h"
#include "framework/Utility/FloatText.h"

namespace kv::quill::corekit::utility {
namespace {

float Interpolate(float from, float to, float t01) { return from + (to - from) * t01; }

// Back into 0..360 the way a turn is unwound, one turn at a time. A hue far off (or infinite) would
// loop for ever that way, so a whole number of turns is taken off first.
float WrapDegrees(float hue) {
    if (!std::isfinite(hue)) return hue;
    // fmod keeps the sign: -730 becomes -10, and the loop below lifts it to 350. Exactly 360 is
    // left as 360, which ToColor still accepts as red.
    if (std::fabs(hue) > 720.0f) hue = std::fmod(hue, 360.0f);
    while (hue < 0.0f) hue += 360.0f;
    while (hue > 360.0f) hue -= 360.0f;
    return hue;
}

}  // namespace

HSBColor HSBColor::FromColor(const glm::vec4& color) {
    const float r = color.x, g = color.y, bl = color.z;
    const float max = std::max({r, g, bl});
    // Returning here also keeps dif / max below from dividing by zero.
    if (max <= 0.0f) return {0.0f, 0.0f, 0.0f, color.w};
    const float min = std::min({r, g, bl});
    const float dif = max - min;

    float hue = 0.0f;
    // A grey has no hue, and dif would be a zero divisor; it keeps hue 0 and gets saturation 0.
    if (max != min) {
        // Green is tested first, so a colour with red and green both at the top takes the green formula.
        if (g == max)
            hue = 60.0f * (bl - r) / dif + 120.0f;
        else if (bl == max)
            hue = 60.0f * (r - g) / dif + 240.0f;
        else
            hue = 60.0f * (g - bl) / dif + (g < bl ? 360.0f : 0.0f);
        if (hue < 0.0f) hue += 360.0f;
    }
    constexpr float kPerDegree = 1.0f / 360.0f;
    return {hue * kPerDegree, dif / max, max, color.w};
}

glm::vec4 HSBColor::ToColor(const HSBColor& hsb) {
    float r = hsb.b, g = hsb.b, bl = hsb.b;
    if (hsb.s != 0.0f) {
        const float max = hsb.b;
        const float dif = hsb.b * hsb.s;
        const float min = max - dif;
        const float hue = hsb.h * 360.0f;
        // Each sector of 60 degrees holds one channel at max and one at min, and slides the third.
        // Hue 30 with s and b at 1 gives r 1, g 0 + 30 * 1 / 60 = 0.5, bl 0.
        if (hue < 60.0f) {
            r = max, g = min + (hue * dif) / 60.0f, bl = min;
        } else if (hue < 120.0f) {
            r = min + dif * (120.0f - hue) / 60.0f, g = max, bl = min;
        } else if (hue < 180.0f) {
            r = min, g = max, bl = min + dif * (hue - 120.0f) / 60.0f;
        } else if (hue < 240.0f) {
            r = min, g = min + dif * (240.0f - hue) / 60.0f, bl = max;
        } else if (hue < 300.0f) {
            r = min + dif * (hue - 240.0f) / 60.0f, g = min, bl = max;
        } else if (hue <= 360.0f) {
            r = max, g = min, bl = min + dif * (360.0f - hue) / 60.0f;
        } else {
            r = 0.0f, g = 0.0f, bl = 0.0f;
        }
    }
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(bl, 0.0f, 1.0f), hsb.a};
}

std::string HSBColor::ToString() const {
    return "H:" + FloatText::Shortest(h) + " S:" + FloatText::Shortest(s) + " B:" + FloatText::Shortest(b);
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
    const float t01 = std::clamp(t, 0.0f, 1.0f);
    float hue = 0.0f;
    float saturation = 0.0f;
    // Black is tested before grey because FromColor gives black saturation 0 too; the grey
    // branches would fade the saturation up from 0 instead of taking the other end's whole.
    if (a.b == 0.0f) {
        hue = b.h, saturation = b.s;
    } else if (b.b == 0.0f) {
        hue = a.h, saturation = a.s;
    } else if (a.s == 0.0f) {
        hue = b.h, saturation = Interpolate(a.s, b.s, t01);
    } else if (b.s == 0.0f) {
        hue = a.h, saturation = Interpolate(a.s, b.s, t01);
    } else {
        const float h1 = a.h * 360.0f;
        const float h2 = b.h * 360.0f;
        float d = h2 - h1;
        // Brings the difference into 0..360, and the next line into -180..180, the shorter way.
        // From 350 to 10 degrees, -340 becomes 20, so halfway is 360; from 10 to 350, 340 becomes
        // -20.
        d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        hue = WrapDegrees(h1 + t01 * d) / 360.0f;
        saturation = Interpolate(a.s, b.s, t01);
    }
    return {hue, saturation, Interpolate(a.b, b.b, t01), Interpolate(a.a, b.a, t01)};
}

glm::vec4 HSBColor::LerpViaHSB(const glm::vec4& a, const glm::vec4& b, float t) {
    return ToColor(Lerp(FromColor(a), FromColor(b), t));
}

void HSBColor::Test() {
    using engine::Log;
    Log::Info("red: " + FromColor({1, 0, 0, 1}).ToString());
    Log::Info("green: " + FromColor({0, 1, 0, 1}).ToString());
    Log::Info("blue: " + FromColor({0, 0, 1, 1}).ToString());
    Log::Info("grey: " + FromColor({0.5f, 0.5f, 0.5f, 1}).ToString());
    Log::Info("white: " + FromColor({1, 1, 1, 1}).ToString());
    Log::Info("0.4, 1f, 0.84: " + FromColor({0.4f, 1, 0.84f, 1}).ToString());
    Log::Info("164,82,84   .... 0.643137f, 0.321568f, 0.329411f  :" +
              glm::to_string(ToColor(FromColor({0.643137f, 0.321568f, 0.329411f, 1}))));
}

}  // namespace kv::quill::corekit::utility
