/*
 * Turns a list of UI items into two vertex streams and an ordered list of runs, then replays the
 * runs as draw calls. Prepare walks the items, choosing flat quads, atlas quads or a draw by
 * another renderer, and RunOf joins neighbours that share the same state. Draw uploads both
 * streams once and draws ranges of them in run order, so later items land on top. Runs may point
 * into the item list given to Prepare, so that list must stay alive and unmoved until Draw is
 * done.
 */
#include "engine/backend/sdl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/GlFillShader.h"
#include "engine/backend/sdl/GlShapeRenderer.h"
#include "engine/backend/sdl/GlTextRenderer.h"
#include "engine/backend/sdl/QuadVertices.h"
#include "engine/render/SpriteAliases.h"

namespace kv::engine::backend::sdl {
namespace {
// The locations follow flatBuffer_'s sizes, 2 + 4 = 6 floats a vertex. RunOf divides by that 6, so
// a new attribute changes all three places.
constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uMatrix;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(
precision highp float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Matches atlasBuffer_: 2 + 2 + 2 + 4 + 4 = 14 floats a vertex, the divisor in RunOf. The fill is
// flat because its codes are the same at all corners and must not be interpolated.
constexpr const char* kAtlasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aAtlas;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aFill;
uniform mat4 uMatrix;
out vec2 vAtlas;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vFill;
void main() {
    vAtlas = aAtlas;
    vLocal = aLocal;
    vColor = aColor;
    vFill = aFill;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

// The texel holds coverage in alpha and shading in red, as the shape shader would have drawn it. Where it
// covers nothing it blends to what lies under it; a software rasterizer draws a shader without a discard
// along its fast path.
constexpr const char* kAtlasFragmentHead = R"(
precision highp float;
in vec2 vAtlas;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vFill;
uniform sampler2D uAtlas;
out vec4 fragColor;
)";

constexpr const char* kAtlasFragmentMain = R"(
void main() {
    vec4 texel = texture(uAtlas, vAtlas);
    fragColor = vec4(vColor.rgb * texel.r, vColor.a * texel.a);
}
)";

// The same for an image with a fill: only the part it leaves is drawn.
constexpr const char* kAtlasFilledFragmentMain = R"(
void main() {
    vec4 texel = texture(uAtlas, vAtlas);
    if (texel.a <= 0.0 || !Filled(vLocal, int(vFill.x + 0.5), int(vFill.y + 0.5), vFill.z, vFill.w > 0.5)) discard;
    fragColor = vec4(vColor.rgb * texel.r, vColor.a * texel.a);
}
)";

// Rounded panels narrower than this are drawn whole from the atlas.
constexpr int kMinNineSlice = 8;

// An empty result never equals a shape, so FirstShown does not take an unknown sprite for a
// covering rectangle.
std::optional<SpriteShape> ShapeOf(const std::string& sprite) { return SpriteShapes::Find(render::SpriteAliases::Resolve(sprite)); }

// Standing straight and the right way round: edges along the screen's axes.
bool Upright(const std::array<glm::vec2, 4>& c) {
    // Corners run bottom-left, top-left, top-right, bottom-right. The last two tests reject
    // mirrored and half-turned quads, whose edges also follow the axes; a quarter turn already
    // fails the first.
    return std::fabs(c[1].x - c[0].x) < 1e-3f && std::fabs(c[3].y - c[0].y) < 1e-3f && std::fabs(c[2].x - c[3].x) < 1e-3f &&
           std::fabs(c[2].y - c[1].y) < 1e-3f && c[3].x > c[0].x && c[1].y > c[0].y;
}

std::array<glm::vec2, 4> Box(float x0, float y0, float x1, float y1) { return {{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}}; }
}  // namespace

// Both renderers are kept as pointers and must outlive this object. In the filled program the fill
// code stands before the main part, since GLSL needs Filled declared before it is called.
GlUiRenderer::GlUiRenderer(GlShapeRenderer& shapes, GlTextRenderer& texts)
    : shapes_(&shapes),
      texts_(&texts),
      atlas_(shapes),
      flatProgram_("ui flat", kFlatVertex, kFlatFragment),
      atlasProgram_("ui atlas", kAtlasVertex, std::string(kAtlasFragmentHead) + kAtlasFragmentMain),
      filledProgram_("ui atlas filled", kAtlasVertex, std::string(kAtlasFragmentHead) + kFillShader + kAtlasFilledFragmentMain),
      flatBuffer_({2, 4}),
      atlasBuffer_({2, 2, 2, 4, 4}) {
    // A sampler object overrides the filtering set on a texture, so one atlas page can be read
    // nearest for exact runs and with its own filter for others.
    glGenSamplers(1, &exact_);
    glSamplerParameteri(exact_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(exact_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(exact_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(exact_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Searches from the topmost item down and stops at the first cover: with covers at 1 and 3 the
// answer is 3. The result is 0 both when nothing covers the screen and when item 0 does; either
// way no item is skipped.
std::size_t GlUiRenderer::FirstShown(const std::vector<render::UiDraw>& ui, glm::ivec2 screen) {
    for (std::size_t i = ui.size(); i-- > 0;) {
        const auto& item = ui[i];
        if (item.kind != render::UiDraw::Kind::Image || item.color.a < 0.999f) continue;
        // A partial fill leaves some of the screen showing, so what lies beneath must still be
        // drawn.
        if (item.fill.method != render::UiFill::Method::None && item.fill.amount < 1.0f) continue;
        const auto& c = item.corners;
        // Few items cover the screen: only those have their sprite looked up.
        if (Upright(c) && c[0].x <= 0.0f && c[0].y <= 0.0f && c[2].x >= static_cast<float>(screen.x) &&
            c[2].y >= static_cast<float>(screen.y) && ShapeOf(item.sprite) == SpriteShape::Rect)
            return i;
    }
    return 0;
}

GlUiRenderer::~GlUiRenderer() { glDeleteSamplers(1, &exact_); }

// Call this before adding vertices: the stream's length at that moment becomes the run's first
// vertex. With two flat quads stored, 72 floats / 6 gives 12. Text and per-pixel runs are never
// joined, as each holds a single item. The reference lasts only until the next call, which may
// reallocate runs_.
GlUiRenderer::Run& GlUiRenderer::RunOf(Kind kind, GLuint texture, bool exact, bool opaque) {
    const Run* last = runs_.empty() ? nullptr : &runs_.back();
    if (!last || last->kind != kind || last->texture != texture || last->exact != exact || last->opaque != opaque ||
        kind == Kind::Text || kind == Kind::PerPixel) {
        Run run{kind, texture, exact, opaque};
        run.first = kind == Kind::Flat ? flat_.size() / 6 : atlasVertices_.size() / 14;
        runs_.push_back(run);
    }
    return runs_.back();
}

void GlUiRenderer::PutFlat(const std::array<glm::vec2, 4>& corners, const glm::vec4& color) {
    // Blending an opaque colour gives that colour: a software rasterizer fills such a rectangle outright.
    Run& run = RunOf(Kind::Flat, 0, false, color.w >= 1.0f);
    // The two triangles repeat shared corners, so four corners become six vertices, which is what
    // the count grows by.
    for (std::size_t k : kQuadTriangles) {
        const glm::vec2& p = corners[k];
        flat_.insert(flat_.end(), {p.x, p.y, color.x, color.y, color.z, color.w});
    }
    run.count += 6;
    ++counts_.flatQuads;
}

void GlUiRenderer::PutAtlas(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uv, const glm::vec4& color,
                            const glm::vec4& fill, GLuint texture, bool exact) {
    // Each corner's place within the quad, in the same order as the corners. The filled shader
    // tests it, so a fill follows the quad even when that is turned.
    static constexpr glm::vec2 kLocal[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Most images have no fill: they skip the test of it.
    Run& run = RunOf(fill.x != 0.0f ? Kind::FilledAtlas : Kind::Atlas, texture, exact);
    for (std::size_t k : kQuadTriangles) {
        const glm::vec2 &p = corners[k], &t = uv[k], &l = kLocal[k];
        atlasVertices_.insert(atlasVertices_.end(),
                              {p.x, p.y, t.x, t.y, l.x, l.y, color.x, color.y, color.z, color.w, fill.x, fill.y, fill.z, fill.w});
    }
    run.count += 6;
    ++counts_.atlasQuads;
}

// Tries the cheapest way first: a flat quad, then nine slices, then one atlas quad, and a
// per-pixel draw when the atlas returns no region.
void GlUiRenderer::PrepareImage(const render::UiDraw& item) {
    const auto& c = item.corners;
    // Fully transparent items and those with a side of no length leave no pixels, so they get no
    // run and no place in the atlas.
    if (item.color.a <= 0.0f || glm::length(c[3] - c[0]) <= 0.0f || glm::length(c[1] - c[0]) <= 0.0f) return;
    const SpriteShape shape = shapes_->Resolve(item.sprite);
    const glm::vec4 color = item.color.ToVec4();
    const render::UiFill& fill = item.fill;
    // Packed as method, origin, amount and direction. The filled shader rounds the first two back
    // to integers and reads the last as true above 0.5.
    const glm::vec4 fillCode(static_cast<float>(GlShapeRenderer::FillMethodCode(fill.method)), static_cast<float>(fill.origin),
                             fill.amount, fill.clockwise ? 1.0f : 0.0f);
    const auto perPixel = [&] {
        Run& run = RunOf(Kind::PerPixel);
        run.item = &item;
        ++counts_.perPixelShapes;
    };

    if (shape == SpriteShape::Rect && fill.method != render::UiFill::Method::Radial360) {
        // A straight fill keeps a rectangle: the part of the quad it leaves.
        float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
        const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
        // With an amount of 0.25, origin 0 keeps u from 0 to 0.25 and any other origin keeps 0.75
        // to 1. The vertical case does the same with v.
        if (fill.method == render::UiFill::Method::Horizontal) {
            if (fill.origin == 0) u1 = amount;
            else u0 = 1.0f - amount;
        }
        if (fill.method == render::UiFill::Method::Vertical) {
            if (fill.origin == 0) v1 = amount;
            else v0 = 1.0f - amount;
        }
        // An amount of 0 leaves an empty span, so nothing is queued.
        if (u1 <= u0 || v1 <= v0) return;
        // Steps along the quad's own bottom and left edges, so the cut also holds for a turned
        // rectangle.
        const auto at = [&](float u, float v) { return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v; };
        PutFlat({at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)}, color);
        return;
    }
    if (shape == SpriteShape::Rect) {
        // A radial fill cannot be cut as a smaller quad. All four corners take the same atlas
        // point, so just the local position varies and the filled shader discards the part outside
        // the fill.
        const GlSpriteAtlas::Region solid = atlas_.Solid();
        PutAtlas(c, {solid.uv0, solid.uv0, solid.uv0, solid.uv0}, color, fillCode, solid.texture, true);
        return;
    }

    std::array<glm::vec2, 4> corners = c;
    glm::ivec2 size(std::lround(glm::length(c[3] - c[0])), std::lround(glm::length(c[1] - c[0])));
    if (Upright(c)) {
        // On whole pixels, so each texel of the atlas meets one pixel of the screen.
        const glm::vec2 lo = glm::round(c[0]), hi = glm::round(c[2]);
        // The size comes from the rounded corners, not the rounded length: an edge from 10.4 to
        // 20.6 spans 10 to 21, 11 pixels, though its length of 10.2 would round to 10. A sprite
        // that rounds to no width or height is dropped.
        size = glm::ivec2(hi - lo);
        if (size.x <= 0 || size.y <= 0) return;
        corners = Box(lo.x, lo.y, hi.x, hi.y);
        const int shorter = std::min(size.x, size.y);
        if ((shape == SpriteShape::Rounded || shape == SpriteShape::Pill) && fill.method == render::UiFill::Method::None &&
            shorter >= kMinNineSlice) {
            const float radius = (shape == SpriteShape::Pill ? 0.5f : 0.25f) * static_cast<float>(shorter);
            // One pixel more than the radius leaves room for the soft edge, and half the shorter
            // side keeps opposite corners from overlapping. A rounded 100 by 40 panel has radius
            // 10 and n = 11; a pill that size has radius 20 and n = 20, not 21.
            const int n = std::min(static_cast<int>(std::ceil(radius)) + 1, shorter / 2);
            const auto corner = atlas_.Corner(radius, n);
            if (!corner) return perPixel();
            const float x0 = lo.x, y0 = lo.y, x1 = hi.x, y1 = hi.y, k = static_cast<float>(n);
            const glm::vec2 a = corner->uv0, b = corner->uv1;
            // The atlas holds the bottom-left corner; the others are it mirrored.
            PutAtlas(Box(x0, y0, x0 + k, y0 + k), {{{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}}}, color, fillCode, corner->texture, true);
            PutAtlas(Box(x1 - k, y0, x1, y0 + k), {{{b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}}}, color, fillCode, corner->texture, true);
            PutAtlas(Box(x0, y1 - k, x0 + k, y1), {{{a.x, b.y}, {a.x, a.y}, {b.x, a.y}, {b.x, b.y}}}, color, fillCode, corner->texture, true);
            PutAtlas(Box(x1 - k, y1 - k, x1, y1), {{{b.x, b.y}, {b.x, a.y}, {a.x, a.y}, {a.x, b.y}}}, color, fillCode, corner->texture, true);
            // The middle takes the full height and the side strips just the gap between corners,
            // so no pieces overlap and a translucent panel blends once per pixel. For 100 by 40
            // with n = 11, the middle is 78 by 40 and each side 11 by 18.
            if (x1 - k > x0 + k) PutFlat(Box(x0 + k, y0, x1 - k, y1), color);
            if (y1 - k > y0 + k) {
                PutFlat(Box(x0, y0 + k, x0 + k, y1 - k), color);
                PutFlat(Box(x1 - k, y0 + k, x1, y1 - k), color);
            }
            return;
        }
    }
    // A turned sprite thinner than half a pixel rounds to size 0, so at least one texel is asked
    // for. Upright ones were already checked above.
    const auto region = atlas_.Shape(shape, glm::max(size, glm::ivec2(1)));
    if (!region) return perPixel();
    const glm::vec2 a = region->uv0, b = region->uv1;
    PutAtlas(corners, {{{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}}}, color, fillCode, region->texture, Upright(c));
}

// Works in two passes: regions for all lines are gathered before any quad is queued. If one line
// gets none, the whole text becomes a single Text run and no line is drawn twice.
void GlUiRenderer::PrepareText(const render::UiDraw& item, bool caretShown) {
    if (item.color.a <= 0.0f) return;
    ++counts_.texts;
    const GlTextRenderer::UiLayout layout = texts_->LayoutUi(item);
    std::vector<std::optional<GlSpriteAtlas::Region>> regions;
    for (const auto& line : layout.layout.lines) {
        // Empty lines keep an empty slot, so that regions[i] still belongs to lines[i] in the
        // second pass.
        regions.push_back(line.text.empty() ? std::nullopt : atlas_.Text(line.text, layout.pixelSize, texts_->cache()));
        if (!line.text.empty() && !regions.back()) {
            // A line too long for a page: the text renderer draws it from a texture of its own.
            Run& run = RunOf(Kind::Text);
            run.item = &item;
            run.caret = caretShown;
            return;
        }
    }
    const glm::vec4 color = item.color.ToVec4();
    const auto flatten = [](const std::array<glm::vec3, 4>& c) {
        return std::array<glm::vec2, 4>{glm::vec2(c[0]), glm::vec2(c[1]), glm::vec2(c[2]), glm::vec2(c[3])};
    };
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (!regions[i]) continue;
        const auto& r = *regions[i];
        PutAtlas(flatten(layout.LineQuad(layout.layout.lines[i], r.size)), {{{r.uv0.x, r.uv0.y}, {r.uv0.x, r.uv1.y}, {r.uv1.x, r.uv1.y}, {r.uv1.x, r.uv0.y}}},
                 color, glm::vec4(0.0f), r.texture, layout.upright);
    }
    if (item.caret && caretShown) {
        const GlSpriteAtlas::Region solid = atlas_.Solid();
        PutAtlas(flatten(layout.Caret()), {solid.uv0, solid.uv0, solid.uv0, solid.uv0}, color, glm::vec4(0.0f), solid.texture, true);
    }
}

// Each call starts afresh, dropping the runs and vertices of the last one. Item order is kept,
// because blending depends on it.
void GlUiRenderer::Prepare(const std::vector<render::UiDraw>& ui, std::size_t first, bool caretShown, const render::ScreenBox* only) {
    runs_.clear();
    flat_.clear();
    atlasVertices_.clear();
    counts_ = {};
    for (std::size_t i = first; i < ui.size(); ++i) {
        const auto& item = ui[i];
        if (only && !render::ScreenBounds::Of(item)->Overlaps(*only)) continue;
        if (item.kind == render::UiDraw::Kind::Image) PrepareImage(item);
        else PrepareText(item, caretShown);
    }
    // Comes after the loop, when every sprite and line has been asked for; the atlas runs in Draw
    // sample the result.
    atlas_.Rasterise();
}

void GlUiRenderer::Draw(glm::ivec2 screen, const glm::mat4& turn) {
    if (runs_.empty()) return;
    // Pixel (0, 0) is the bottom-left corner: on an 800 by 600 screen it goes to (-1, -1) and
    // (400, 300) to (0, 0). The turn applies after that, in clip space.
    const glm::mat4 toClip = turn * glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1.0f, 1.0f);
    flatBuffer_.Upload(flat_);
    atlasBuffer_.Upload(atlasVertices_);
    for (const Run& run : runs_) {
        // Every run sets its own state: the text renderer switches depth and blend for 3D text.
        glDisable(GL_DEPTH_TEST);
        run.opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ++counts_.drawCalls;
        switch (run.kind) {
            case Kind::Flat:
                flatProgram_.Use();
                flatProgram_.Set("uMatrix", toClip);
                flatBuffer_.DrawRange(GL_TRIANGLES, run.first, run.count);
                break;
            case Kind::Atlas:
            case Kind::FilledAtlas: {
                GlProgram& program = run.kind == Kind::Atlas ? atlasProgram_ : filledProgram_;
                program.Use();
                program.Set("uMatrix", toClip);
                program.Set("uAtlas", 0);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, run.texture);
                // Texels meeting pixels one to one need no filtering: the nearest is the same and cheaper.
                glBindSampler(0, run.exact ? exact_ : 0);
                atlasBuffer_.DrawRange(GL_TRIANGLES, run.first, run.count);
                // A sampler left on unit 0 would override the filtering of whatever texture is
                // drawn through that unit next.
                glBindSampler(0, 0);
                glBindTexture(GL_TEXTURE_2D, 0);
                break;
            }
            case Kind::PerPixel: shapes_->DrawUi(*run.item, toClip); break;
            case Kind::Text: {
                const auto caret = texts_->DrawUi(*run.item, toClip);
                // The text renderer returns the caret's quad without regard to whether it is shown
                // now, so the flag saved by PrepareText decides.
                if (caret && run.caret) shapes_->Draw(*caret, SpriteShape::Rect, run.item->color, {}, toClip);
                break;
            }
        }
    }
    glDisable(GL_BLEND);
}

}  // namespace kv::engine::backend::sdl
