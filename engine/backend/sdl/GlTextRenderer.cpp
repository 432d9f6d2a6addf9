/*
 * Draws laid-out text as one textured quad per line, on the UI plane or in the world. Both paths
 * pick a pixel size, arrange the lines with measurements from cache_, and hand DrawLayout a
 * function that turns each line into four corners. UI text that stands upright is snapped to whole
 * pixels and sampled without filtering; other text is filtered. World text sets its own depth and
 * blend state, while UI text draws with the state the caller set.
 */
#include "engine/backend/sdl/GlTextRenderer.h"
#include "engine/backend/sdl/QuadVertices.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/GlQuadShader.h"

namespace kv::engine::backend::sdl {
namespace {
constexpr const char* kVertex = kQuadVertexShader;

// The glyph coverage scales the colour's alpha. Pixels without coverage are discarded, so they
// touch neither colour nor depth.
constexpr const char* kFragment = R"(
precision highp float;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    float coverage = texture(uGlyphs, vUv).r;
    if (coverage <= 0.0) discard;
    fragColor = vec4(uColor.rgb, uColor.a * coverage);
}
)";

constexpr int kMinPixels = 1, kMaxPixels = 512;
constexpr int kMinWorldPixels = 6, kMaxWorldPixels = 256;

}  // namespace

GlTextRenderer::GlTextRenderer(const std::filesystem::path& fontPath)
    : cache_(fontPath), program_("text", kVertex, kFragment), buffer_({3, 2}) {
    // While bound to a texture unit, a sampler object overrides the texture's own filter, so the
    // same cached texture can be drawn filtered or exact.
    glGenSamplers(1, &exact_);
    glSamplerParameteri(exact_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(exact_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(exact_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(exact_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTextRenderer::~GlTextRenderer() { glDeleteSamplers(1, &exact_); }

// Works in pixels of the given size; place maps a line and its image size to corners in the space
// that toClip expects. The program is set up at the first line that has a texture, so a layout
// without any changes no program state.
template <class Place>
void GlTextRenderer::DrawLayout(const TextLayout& layout, int pixelSize, const render::Color& color, const glm::mat4& toClip,
                                Place place, bool exact) {
    // Glyph texels that meet pixels one to one need no filtering: the nearest is the same and cheaper.
    glBindSampler(0, exact ? exact_ : 0);
    bool first = true;
    for (const auto& line : layout.lines) {
        const GlTextCache::Texture* tex = cache_.Line(line.text, pixelSize);
        // Lines without a texture, such as empty ones, are passed over. The others keep their
        // places, since the layout has already fixed them.
        if (!tex) continue;
        if (first) {
            program_.Use();
            program_.Set("uMatrix", toClip);
            program_.Set("uColor", color.ToVec4());
            program_.Set("uGlyphs", 0);
            glActiveTexture(GL_TEXTURE0);
            first = false;
        }
        const auto c = place(line, glm::ivec2(tex->width, tex->height));
        vertices_.clear();
        PutQuad(vertices_, c, true);
        glBindTexture(GL_TEXTURE_2D, tex->id);
        buffer_.Draw(vertices_, GL_TRIANGLES);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // A sampler left bound would override the filtering of whatever is drawn from unit 0 next.
    glBindSampler(0, 0);
}

glm::vec3 GlTextRenderer::UiLayout::Place(const glm::vec2& p) const {
    if (upright) return glm::vec3(glm::round(origin + p), 0.0f);
    return glm::vec3(origin + ux * p.x + uy * p.y, 0.0f);
}

// Here y runs upwards: with a line origin at 10, a line height of 24 and an image 22 high, the
// quad reaches from 12 to 34.
std::array<glm::vec2, 2> GlTextRenderer::GlyphBox(const TextLayout& layout, const TextLayout::Line& line, glm::ivec2 image) {
    // The glyph image hangs from the top of the line's box.
    const float top = line.origin.y + layout.lineHeight;
    return {glm::vec2(line.origin.x, top - static_cast<float>(image.y)), glm::vec2(line.origin.x + static_cast<float>(image.x), top)};
}

std::array<glm::vec3, 4> GlTextRenderer::UiLayout::LineQuad(const TextLayout::Line& line, glm::ivec2 image) const {
    const auto [bl, tr] = GlyphBox(layout, line, image);
    return {Place(bl), Place({bl.x, tr.y}), Place(tr), Place({tr.x, bl.y})};
}

std::array<glm::vec3, 4> GlTextRenderer::UiLayout::Caret() const {
    // The caret thickens with the text but is at least one pixel: size 18 gives 1, size 36 gives
    // 2.
    const float width = std::max(1.0f, std::round(static_cast<float>(pixelSize) / 18.0f));
    const glm::vec2 c = layout.caret + glm::vec2(1.0f, 0.0f);
    const float h = layout.lineHeight;
    return {Place(c), Place({c.x, c.y + h}), Place({c.x + width, c.y + h}), Place({c.x + width, c.y})};
}

// Corner 0 is the origin, corner 3 lies along the text and corner 1 up from it. Their distances
// give the box in pixels, and their directions the axes.
GlTextRenderer::UiLayout GlTextRenderer::LayoutUi(const render::UiDraw& text) {
    UiLayout ui;
    ui.pixelSize = std::clamp(static_cast<int>(std::lround(text.fontSize)), kMinPixels, kMaxPixels);
    ui.origin = text.corners[0];
    const glm::vec2 ex = text.corners[3] - ui.origin, ey = text.corners[1] - ui.origin;
    const glm::vec2 box(glm::length(ex), glm::length(ey));
    // A box with no width or height has no direction to normalise, so the plain screen axis is
    // used instead of dividing by zero.
    ui.ux = box.x > 0.0f ? ex / box.x : glm::vec2(1, 0);
    ui.uy = box.y > 0.0f ? ey / box.y : glm::vec2(0, 1);
    // Both axes are unit vectors, so components near 1 mean that the text is neither turned nor
    // mirrored.
    ui.upright = std::fabs(ui.ux.x - 1.0f) < 1e-4f && std::fabs(ui.uy.y - 1.0f) < 1e-4f;
    const int px = ui.pixelSize;
    ui.layout = TextLayout::Arrange(text.text, box, text.alignment, cache_.LineHeight(px), box.x,
                                    [&](std::string_view s) { return cache_.Width(s, px); });
    return ui;
}

// The caret's corners are only returned, for the caller to draw. They come back even when the text
// itself is empty or fully transparent.
std::optional<std::array<glm::vec3, 4>> GlTextRenderer::DrawUi(const render::UiDraw& text, const glm::mat4& screenToClip) {
    const UiLayout ui = LayoutUi(text);
    const auto place = [&](const TextLayout::Line& line, glm::ivec2 image) { return ui.LineQuad(line, image); };
    if (text.color.a > 0.0f) DrawLayout(ui.layout, ui.pixelSize, text.color, screenToClip, place, ui.upright);
    if (!text.caret) return std::nullopt;
    return ui.Caret();
}

void GlTextRenderer::DrawWorld(const render::TextDraw& text, const render::CameraView& camera, int screenHeight) {
    if (text.text.empty() || text.color.a <= 0.0f || text.size <= 0.0f) return;
    const glm::vec3 position(text.world[3]);
    const float depth = glm::dot(position - camera.position, camera.forward);
    // Text at or behind the near plane is skipped, which also keeps such depths out of the
    // division below.
    if (depth <= camera.nearPlane) return;
    // Rasterise at about the height a line takes on screen.
    const float lineWorld = text.size * glm::length(glm::vec3(text.world[1]));
    const float onScreen = lineWorld * static_cast<float>(screenHeight) /
                           (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) * depth);
    // Even sizes only, so small camera movements mostly reuse the same fonts and textures instead
    // of making new ones.
    const int px = std::clamp(static_cast<int>(std::lround(onScreen / 2.0f)) * 2, kMinWorldPixels, kMaxWorldPixels);

    const float lineHeight = cache_.LineHeight(px);
    const TextLayout layout = TextLayout::Arrange(text.text, {0.0f, 0.0f}, text.anchor, lineHeight, 0.0f,
                                                  [&](std::string_view s) { return cache_.Width(s, px); });
    // Dividing by the measured line height keeps the text the same size in the world whichever
    // pixel size was chosen.
    const float unitsPerPixel = text.size / lineHeight;
    const auto at = [&](const glm::vec2& p) {
        return glm::vec3(text.world * glm::vec4(p.x * unitsPerPixel, p.y * unitsPerPixel, 0.0f, 1.0f));
    };
    const auto place = [&](const TextLayout::Line& line, glm::ivec2 image) {
        const auto [bl, tr] = GlyphBox(layout, line, image);
        return std::array<glm::vec3, 4>{at(bl), at({bl.x, tr.y}), at(tr), at({tr.x, bl.y})};
    };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Text is tested against the depth buffer but not written to it, so its quads do not hide what
    // is drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawLayout(layout, px, text.color, camera.projection * camera.view, place, false);
    // Writes must be on again, since the mask also applies to clearing the depth buffer. Depth
    // test and blending stay enabled.
    glDepthMask(GL_TRUE);
}

}  // namespace kv::engine::backend::sdl
