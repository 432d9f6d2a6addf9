/*
 * Draws UI images and world sprites as single quads whose fragment shader works out the shape's
 * coverage from a signed distance, with no texture involved. DrawUi and DrawWorld turn their input
 * into four corners and pass the sprite id through Resolve to get a shape; Draw then sets the
 * uniforms and streams the quad. Shape numbers, fill codes and uniform names tie the C++ side to
 * the shader strings, so they have to change together. The set of reported ids lives as long as
 * the renderer, which keeps a missing sprite from being logged on each frame.
 */
#include "engine/backend/sdl/GlShapeRenderer.h"
#include "engine/backend/sdl/QuadVertices.h"

#include "engine/render/SpriteAliases.h"

#include "engine/core/Log.h"

#include "engine/backend/sdl/GlFillShader.h"
#include "engine/backend/sdl/GlQuadShader.h"

namespace kv::engine::backend::sdl {
namespace {
constexpr const char* kVertex = kQuadVertexShader;

// uShape is a SpriteShape, numbered in its declaration order. Shapes are signed distances (negative
// inside) in the quad's uv space centred on 0, or, for rounded rectangles, in units of the quad's
// shorter side so corners stay round on any aspect; fwidth turns them into a one-pixel soft edge.
constexpr const char* kFragmentHead = R"(
precision highp float;
in vec2 vUv;
uniform vec4 uColor;
uniform int uShape;
uniform vec2 uSize;
uniform int uFillMethod;
uniform int uFillOrigin;
uniform float uFillAmount;
uniform int uFillClockwise;
out vec4 fragColor;

)";

// Coverage turns a distance into alpha over one pixel: on the outline (d = 0) it gives 0.5, half a
// pixel inside 1, half a pixel outside 0. Joining parts is a min of their distances, cutting one
// out a max with its negation, as the padlock's keyhole does. For a 100 by 40 quad half_ is (1.25,
// 0.5), so shape 1 gets corners of 0.25 * 40 = 10 pixels and shape 2 fully round ends of 20. A
// number without a branch, 0 among them, keeps alpha 1 and fills the quad, so a new SpriteShape
// needs its branch here.
constexpr const char* kFragmentShapes = R"(
float Coverage(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
float SdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float SdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float SdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float SdStar5(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float SdHexagon(vec2 p, float apothem) {
    const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
    p = abs(p);
    p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
    p -= vec2(clamp(p.x, -k.z * apothem, k.z * apothem), apothem);
    return length(p) * sign(p.y);
}
// One of the swap icon's two arrows: an arc over the top, from 165 degrees round to 35, its head there
// pointing on clockwise; the other is this one turned half a turn.
float SdSwapArrow(vec2 p) {
    const float r = 0.27, a0 = 0.610865, a1 = 2.879793;
    float a = atan(p.y, p.x);
    vec2 n = vec2(cos(a0), sin(a0)), t = vec2(n.y, -n.x);
    vec2 e0 = r * n, e1 = r * vec2(cos(a1), sin(a1));
    float arc = (a > a0 && a < a1) ? abs(length(p) - r) : min(length(p - e0), length(p - e1));
    float head = SdTriangle(p, e0 + n * 0.13, e0 + t * 0.17, e0 - n * 0.13) - 0.015;
    return min(arc - 0.055, head);
}

void main() {
    vec2 p = vUv - 0.5;
    float shorter = max(min(uSize.x, uSize.y), 1e-6);
    vec2 half_ = 0.5 * uSize / shorter;
    vec2 q = p * uSize / shorter;
    float l = length(p);
    float alpha = 1.0;
    float shade = 1.0;
    if (uShape == 1) {
        alpha = Coverage(SdBox(q, half_ - 0.25) - 0.25);
    } else if (uShape == 2) {
        alpha = Coverage(SdBox(q, half_ - 0.5) - 0.5);
    } else if (uShape == 3) {
        alpha = Coverage(l - 0.5);
    } else if (uShape == 4) {
        alpha = Coverage(abs(l - 0.41) - 0.09);
    } else if (uShape == 5) {
        float t = 1.0 - clamp(l / 0.5, 0.0, 1.0);
        alpha = t * t;
    } else if (uShape == 6) {
        alpha = Coverage(SdStar5(p + vec2(0.0, 0.04), 0.5, 0.42));
    } else if (uShape == 7) {
        float teeth = clamp(cos(atan(p.y, p.x) * 8.0) * 3.0, -1.0, 1.0);
        alpha = Coverage(max(l - (0.41 + 0.08 * teeth), 0.13 - l));
    } else if (uShape == 8) {
        alpha = Coverage(l - 0.5);
        shade = mix(1.0, 0.72, Coverage(abs(l - 0.385) - 0.022));
    } else if (uShape == 9) {
        float head = SdTriangle(p, vec2(-0.42, 0.02), vec2(0.42, 0.02), vec2(0.0, 0.48));
        alpha = Coverage(min(head, SdBox(p - vec2(0.0, -0.2), vec2(0.15, 0.25))));
    } else if (uShape == 10) {
        float finger = SdBox(p - vec2(-0.06, 0.14), vec2(0.02, 0.24)) - 0.075;
        float palm = SdBox(p - vec2(0.06, -0.2), vec2(0.16, 0.16)) - 0.09;
        float thumb = SdSegment(p, vec2(-0.16, -0.22), vec2(-0.34, -0.03)) - 0.075;
        alpha = Coverage(min(finger, min(palm, thumb)));
    } else if (uShape == 11) {
        float d = abs(l - 0.34) - 0.045;
        d = min(d, SdSegment(p, vec2(0.0, 0.18), vec2(0.0, 0.41)) - 0.04);
        d = min(d, SdSegment(p, vec2(0.0, -0.18), vec2(0.0, -0.41)) - 0.04);
        d = min(d, SdSegment(p, vec2(0.18, 0.0), vec2(0.41, 0.0)) - 0.04);
        d = min(d, SdSegment(p, vec2(-0.18, 0.0), vec2(-0.41, 0.0)) - 0.04);
        d = min(d, l - 0.05);
        // A dark rim round every stroke: over a piece of the crosshair's own colour the rim still shows.
        alpha = Coverage(d - 0.045);
        shade = mix(0.15, 1.0, Coverage(d));
    } else if (uShape == 12) {
        alpha = Coverage(SdHexagon(p.yx, 0.43));
    } else if (uShape == 13) {
        alpha = Coverage(min(SdSegment(p, vec2(-0.32, -0.32), vec2(0.32, 0.32)),
                             SdSegment(p, vec2(-0.32, 0.32), vec2(0.32, -0.32))) - 0.09);
    } else if (uShape == 14) {
        alpha = Coverage(min(SdSegment(p, vec2(-0.34, 0.02), vec2(-0.1, -0.25)),
                             SdSegment(p, vec2(-0.1, -0.25), vec2(0.36, 0.3))) - 0.085);
    } else if (uShape == 15) {
        alpha = Coverage(SdTriangle(p, vec2(-0.3, -0.4), vec2(-0.3, 0.4), vec2(0.42, 0.0)));
    } else if (uShape == 16) {
        // Drawn upright (handle down, head across the top), leant 35 degrees to the right.
        vec2 u = vec2(0.819152 * p.x - 0.573576 * p.y, 0.573576 * p.x + 0.819152 * p.y);
        float handle = SdBox(u - vec2(0.0, -0.12), vec2(0.05, 0.28)) - 0.035;
        float head = SdBox(u - vec2(-0.02, 0.22), vec2(0.2, 0.08)) - 0.035;
        float face = SdBox(u - vec2(0.19, 0.22), vec2(0.07, 0.12)) - 0.03;
        alpha = Coverage(min(handle, min(head, face)));
    } else if (uShape == 17) {
        alpha = Coverage(min(SdSwapArrow(p), SdSwapArrow(-p)));
    } else if (uShape == 18) {
        float body = SdBox(p - vec2(0.0, -0.13), vec2(0.25, 0.19)) - 0.07;
        vec2 q = p - vec2(0.0, 0.1);
        float shackle = (q.y > 0.0 ? abs(length(q) - 0.17) : length(vec2(abs(q.x) - 0.17, max(-q.y - 0.1, 0.0)))) - 0.055;
        float keyhole = min(length(p - vec2(0.0, -0.09)) - 0.065, SdBox(p - vec2(0.0, -0.19), vec2(0.028, 0.08)));
        alpha = Coverage(min(max(body, -keyhole), shackle));
    }
    if (alpha <= 0.0 || !Filled(vUv, uFillMethod, uFillOrigin, uFillAmount, uFillClockwise != 0)) discard;
    fragColor = vec4(uColor.rgb * shade, uColor.a * alpha);
}
)";


}  // namespace

// Maps by name instead of casting, so reordering the enum cannot change what the shader receives.
// The numbers are a contract with the fill shader's uFillMethod.
int GlShapeRenderer::FillMethodCode(render::UiFill::Method m) {
    switch (m) {
        case render::UiFill::Method::None: return 0;
        case render::UiFill::Method::Horizontal: return 1;
        case render::UiFill::Method::Vertical: return 2;
        case render::UiFill::Method::Radial360: return 3;
    }
    // Reached only by a value outside the enumerators, which then counts as no fill.
    return 0;
}

// The order of the joined strings matters: the head declares the precision and uniforms,
// kFillShader supplies Filled, and main in the last part calls it, since GLSL needs a function
// declared before its use. The buffer layout is three position floats and two uv floats per
// vertex, which has to agree with what PutQuad appends.
GlShapeRenderer::GlShapeRenderer()
    : program_("shape", kVertex, std::string(kFragmentHead) + kFillShader + kFragmentShapes), buffer_({3, 2}) {}

// Aliases are followed first, then the resulting name is looked up among the shapes.
SpriteShape GlShapeRenderer::Resolve(const std::string& id) {
    if (auto shape = SpriteShapes::Find(render::SpriteAliases::Resolve(id))) return *shape;
    // insert reports true only for an id not yet in the set, so the warning comes once per id. The
    // id as asked for is stored, not its alias target, so two aliases of one missing sprite each
    // get their own warning.
    if (reported_.insert(id).second) Log::Warning("no sprite \"" + id + "\": drawn as a rectangle");
    return SpriteShape::Rect;
}

// Sets every uniform on each call, so nothing carries over from the shape drawn before.
void GlShapeRenderer::Draw(const std::array<glm::vec3, 4>& c, SpriteShape shape, const render::Color& color,
                           const render::UiFill& fill, const glm::mat4& toClip) {
    // Width runs from bottom-left to bottom-right and height from bottom-left to top-left, so the
    // corner order matters. Lengths are taken before toClip, and the shape code uses just their
    // ratio: 200 by 50 pixels and 4 by 1 world units give the same outline.
    const glm::vec2 size(glm::length(c[3] - c[0]), glm::length(c[1] - c[0]));
    // A quad without area or a fully transparent colour would show nothing, so it costs no GL
    // calls.
    if (size.x <= 0.0f || size.y <= 0.0f || color.a <= 0.0f) return;
    program_.Use();
    program_.Set("uMatrix", toClip);
    program_.Set("uColor", color.ToVec4());
    program_.Set("uShape", static_cast<int>(shape));
    program_.Set("uSize", size);
    program_.Set("uFillMethod", FillMethodCode(fill.method));
    program_.Set("uFillOrigin", fill.origin);
    program_.Set("uFillAmount", fill.amount);
    program_.Set("uFillClockwise", fill.clockwise ? 1 : 0);
    // Clearing keeps the vector's capacity, so later quads need no new allocation.
    vertices_.clear();
    PutQuad(vertices_, c);
    buffer_.Draw(vertices_, GL_TRIANGLES);
}

// Corners arrive in screen pixels and go through in the order they are stored, which has to be the
// bottom-left, top-left, top-right, bottom-right order Draw expects; a rotated image works because
// edge lengths, not extents, give the size.
void GlShapeRenderer::DrawUi(const render::UiDraw& image, const glm::mat4& screenToClip) {
    std::array<glm::vec3, 4> corners;
    // UI quads lie at z = 0, so screenToClip alone decides their depth.
    for (std::size_t i = 0; i < 4; ++i) corners[i] = glm::vec3(image.corners[i], 0.0f);
    Draw(corners, Resolve(image.sprite), image.color, image.fill, screenToClip);
}

// Builds the quad in the sprite's local xy plane, centred on its origin: a size of 2 by 1 gives
// corners at x = -1 and 1, y = -0.5 and 0.5.
void GlShapeRenderer::DrawWorld(const render::SpriteDraw& sprite, const glm::mat4& viewProjection) {
    const glm::vec2 h = sprite.size * 0.5f;
    // The w component is dropped, so sprite.world has to be an affine transform. Any scale in it
    // reaches the corners and therefore the aspect ratio Draw measures.
    const auto at = [&](float x, float y) { return glm::vec3(sprite.world * glm::vec4(x, y, 0.0f, 1.0f)); };
    Draw({at(-h.x, -h.y), at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y)}, Resolve(sprite.sprite), sprite.color, {}, viewProjection);
}

}  // namespace kv::engine::backend::sdl
