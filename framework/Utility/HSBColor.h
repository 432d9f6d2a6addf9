#pragma once
#include <string>

#include <glm/vec4.hpp>

namespace kv::quill::corekit::utility {

// A colour as hue, saturation and brightness, for blends that travel around the colour wheel instead of
// through grey. Engine colours are glm::vec4 (r, g, b, a in x, y, z, w).
struct HSBColor {
    float h = 0.0f;  // hue, 0 to 1 for a full turn
    float s = 0.0f;  // saturation, 0 to 1
    float b = 0.0f;  // brightness, 0 to 1
    float a = 0.0f;  // alpha

    HSBColor() = default;
    HSBColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
    HSBColor(float h_, float s_, float b_) : HSBColor(h_, s_, b_, 1.0f) {}
    explicit HSBColor(const glm::vec4& color) : HSBColor(FromColor(color)) {}

    // Black (brightness 0 or below) gives hue and saturation 0; alpha is kept.
    static HSBColor FromColor(const glm::vec4& color);
    // Channels clamped into 0..1, alpha passed through; a hue beyond a full turn gives black.
    static glm::vec4 ToColor(const HSBColor& hsbColor);
    glm::vec4 ToColor() const { return ToColor(*this); }

    // "H:h S:s B:b", alpha left out.
    std::string ToString() const;

    // From a towards b, t clamped into 0..1; the hue goes the shorter way round, and a black or grey end
    // takes the hue (and for black the saturation) of the other end.
    static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);
    static glm::vec4 LerpViaHSB(const glm::vec4& a, const glm::vec4& b, float t);

    // Logs a few known conversions, to eyeball on a device.
    static void Test();
};

}  // namespace kv::quill::corekit::utility
