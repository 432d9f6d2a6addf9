/*
 * Builds triangles in world space on the CPU and draws them in one batch per call, blended over
 * whatever depth is already there. DrawLines and DrawParticles both fill vertices_, but with
 * different layouts, so neither may leave floats behind for the other. Each then goes through
 * BeginBlended, draws, and turns depth writing back on; depth testing and blending stay enabled
 * afterwards. When no geometry comes out, both return before touching any GL state.
 */
#include "engine/backend/sdl/GlUnlitRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/QuadVertices.h"

namespace kv::engine::backend::sdl {
namespace {
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision highp float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The corner runs from -1 to 1 on both axes, so the rim, at distance 1 from the middle, touches
// the middle of each edge of the quad. Halfway out the fragment stage gets 1 - 0.25 = 0.75,
// squared to 0.5625 of the particle's alpha.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Round, and soft all the way from the middle to the rim.
constexpr const char* kParticleFragment = R"(
precision highp float;
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    // Nothing past the rim: added with no weight, that pixel stays as it was.
    float glow = max(1.0 - dot(vCorner, vCorner), 0.0);
    fragColor = vec4(vColor.rgb, vColor.a * glow * glow);
}
)";

// Depth-tested against the meshes, blended over them without writing depth.
void BeginBlended(GlProgram& program, const render::CameraView& camera, GLenum destination) {
    program.Use();
    program.Set("uViewProjection", camera.projection * camera.view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys this mask too: left at GL_FALSE, the next clear of the depth buffer would do
    // nothing. That is why each draw method sets it back.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, destination);
}

void Put(std::vector<float>& out, const glm::vec3& p, const render::Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

// Two triangles over a quad given corner by corner around its edge.
void PutColoredQuad(std::vector<float>& out, const glm::vec3 (&p)[4], const render::Color (&c)[4]) {
    // Corners 0 and 2 are the shared diagonal. Corners given in any other order than around the
    // edge would make the two triangles overlap or leave a gap.
    for (std::size_t k : kQuadTriangles) Put(out, p[k], c[k]);
}
}  // namespace

// The lists are the float counts of the attributes in location order: 7 floats a vertex for lines,
// 9 for particles. They must change together with the shader inputs and with the order in which
// floats are put into vertices_.
GlUnlitRenderer::GlUnlitRenderer()
    : program_("unlit", kVertex, kFragment),
      particleProgram_("particle", kParticleVertex, kParticleFragment),
      buffer_({3, 4}),
      particleBuffer_({3, 4, 2}) {}

void GlUnlitRenderer::DrawLines(const std::vector<render::LineDraw>& lines, const render::CameraView& camera) {
    for (const auto& line : lines) {
        const auto& pts = line.points;
        if (pts.size() < 2) continue;
        // Width and colour run along the length, not by point count.
        std::vector<float> along(pts.size(), 0.0f);
        // Steps of length 3 and 1 give 0, 3, 4, and so t = 0, 0.75, 1.
        for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
        // With all points in one place the length is 0; dividing by 1 instead keeps t at 0 rather
        // than NaN.
        const float total = along.back() > 0.0f ? along.back() : 1.0f;
        std::vector<glm::vec3> left(pts.size()), right(pts.size());
        std::vector<render::Color> colors(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const float t = along[i] / total;
            // Inner points take the direction from the previous point to the next, the two ends
            // their only neighbour. A path that doubles back on itself (A, B, A) gives zero at B,
            // which the length test below also catches.
            const glm::vec3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
            glm::vec3 side = glm::cross(tangent, pts[i] - camera.position);
            const float len = glm::length(side);
            // Seen end-on, the line has no side of its own: use the camera's.
            side = len > 1e-6f ? side / len : camera.right();
            const float halfWidth = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t);
            left[i] = pts[i] - side * halfWidth;
            right[i] = pts[i] + side * halfWidth;
            colors[i] = render::Color::Lerp(line.startColor, line.endColor, t);
        }
        // Neighbouring quads share the pair of points between them, so the ribbon has no cracks at
        // a bend.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            PutColoredQuad(vertices_, {left[i], right[i], right[i + 1], left[i + 1]}, {colors[i], colors[i], colors[i + 1], colors[i + 1]});
    }
    if (vertices_.empty()) return;
    BeginBlended(program_, camera, GL_ONE_MINUS_SRC_ALPHA);
    buffer_.Draw(vertices_, GL_TRIANGLES);
    glDepthMask(GL_TRUE);
    // DrawLines appends without clearing first, so it relies on finding this empty. The capacity
    // is kept for the next frame.
    vertices_.clear();
}

void GlUnlitRenderer::DrawParticles(const std::vector<render::ParticleSystemDraw>& systems, const render::CameraView& camera) {
    const glm::vec3 right = camera.right(), up = camera.up();
    static constexpr glm::vec2 kCorners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    vertices_.clear();
    for (const auto& system : systems)
        for (const auto& p : system.particles) {
            // Weighted by an alpha of 0, it would add nothing to the picture.
            if (p.color.a <= 0.0f) continue;
            const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            for (std::size_t k : kQuadTriangles) {
                const glm::vec2 c = kCorners[k];
                const glm::vec3 at = p.position + r * c.x + u * c.y;
                vertices_.insert(vertices_.end(), {at.x, at.y, at.z, p.color.r, p.color.g, p.color.b, p.color.a, c.x, c.y});
            }
        }
    if (vertices_.empty()) return;
    // Adding gives the same sum in any order, so the particles need no sorting by depth.
    BeginBlended(particleProgram_, camera, GL_ONE);
    particleBuffer_.Draw(vertices_, GL_TRIANGLES);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    vertices_.clear();
}

}  // namespace kv::engine::backend::sdl
