#include "engine/backend/sdl/GlImpostorRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/backend/sdl/GlSurfaceShading.h"

namespace kv::engine::backend::sdl {
namespace {
// The quad: corners at -1..1 on its two axes. The vertex stages place it around the shape's silhouette
// with a pixel and a half to spare for the soft edge.
constexpr const char* kVertexInputs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;
layout(location = 2) in vec4 iAxis;
layout(location = 3) in vec4 iBase;
layout(location = 4) in vec4 iShadow;
layout(location = 5) in vec4 iSpecular;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uForward;
uniform float uPixelScale;  // world size of a pixel at distance 1
const float kMargin = 1.5;
float PixelAt(vec3 p) { return max(dot(p - uEye, uForward), 1e-4) * uPixelScale; }
// Two axes across the direction of view.
void Across(vec3 view, out vec3 right, out vec3 up) {
    right = normalize(cross(abs(view.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0), view));
    up = cross(view, right);
}
// The cone from the eye that touches a ball of radius r at distance d meets the plane through its centre
// this far out.
float Outline(float r, float d) { return r * d / sqrt(max(d * d - r * r, 1e-8)); }
)";

// What the sphere and cylinder stages pass on to their fragments.
constexpr const char* kVertexHead = R"(
out vec3 vWorld;
flat out vec4 vCentre;
flat out vec4 vAxis;
flat out vec4 vBase;
flat out vec4 vShadow;
flat out vec4 vSpecular;
void PassOn() {
    vCentre = iCentre;
    vAxis = iAxis;
    vBase = iBase;
    vShadow = iShadow;
    vSpecular = iSpecular;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

constexpr const char* kSphereVertex = R"(
void main() {
    vec3 toCentre = iCentre.xyz - uEye;
    float d = length(toCentre);
    float r = iCentre.w;
    vec3 right, up;
    Across(toCentre / d, right, up);
    float half_ = Outline(r, d) + kMargin * PixelAt(iCentre.xyz);
    vWorld = iCentre.xyz + (right * aCorner.x + up * aCorner.y) * half_;
    PassOn();
}
)";

// A ball small beside its distance from the eye (every piece on a board) is shaded as seen along the line
// to its centre: the pixel's place on the disc of its outline gives the normal and the point of the
// surface at once, and the light is turned into the ball's own frame once a vertex. Its outline is exact;
// the normals and depths it shades are off by no more than the angle the ball spans.
constexpr const char* kBallVertex = R"(
uniform vec3 uToLight;
out vec2 vDisc;              // the pixel's place on the outline's disc, 1 on the outline
flat out vec3 vLight;        // the light, and the highlight's halfway direction, in the ball's frame
flat out vec3 vHalf;
flat out vec4 vClipZ;        // clip z and w of the centre and of a radius along right, up and the view
flat out vec4 vClipW;
flat out float vOutlinePixels;
flat out vec4 vBase;
flat out vec4 vShadow;
flat out vec4 vSpecular;
void main() {
    vec3 toCentre = iCentre.xyz - uEye;
    float d = length(toCentre);
    vec3 view = toCentre / d;
    float r = iCentre.w;
    vec3 right, up;
    Across(view, right, up);
    float outline = Outline(r, d);
    float pixel = PixelAt(iCentre.xyz);
    float half_ = outline + kMargin * pixel;
    vDisc = aCorner * (half_ / outline);
    vOutlinePixels = outline / pixel;
    vLight = vec3(dot(uToLight, right), dot(uToLight, up), -dot(uToLight, view));
    vec3 h = normalize(uToLight - view);
    vHalf = vec3(dot(h, right), dot(h, up), -dot(h, view));
    vec4 c = uViewProjection * vec4(iCentre.xyz, 1.0);
    vec4 x = uViewProjection * vec4(right * r, 0.0), y = uViewProjection * vec4(up * r, 0.0), z = uViewProjection * vec4(view * r, 0.0);
    vClipZ = vec4(c.z, x.z, y.z, z.z);
    vClipW = vec4(c.w, x.w, y.w, z.w);
    vBase = iBase;
    vShadow = iShadow;
    vSpecular = iSpecular;
    gl_Position = uViewProjection * vec4(iCentre.xyz + (right * aCorner.x + up * aCorner.y) * half_, 1.0);
}
)";

constexpr const char* kBallFragment = R"(
precision highp float;
in vec2 vDisc;
flat in vec3 vLight;
flat in vec3 vHalf;
flat in vec4 vClipZ;
flat in vec4 vClipW;
flat in float vOutlinePixels;
flat in vec4 vBase;
flat in vec4 vShadow;
flat in vec4 vSpecular;
out vec4 fragColor;
void main() {
    float r2 = dot(vDisc, vDisc);
    float l = sqrt(r2);
    float coverage = clamp((1.0 - l) * vOutlinePixels + 0.5, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    float z = sqrt(max(1.0 - r2, 0.0));
    // Past the outline, on the soft edge, the outline's own normal.
    vec3 n = vec3(vDisc / max(l, 1.0), z);
    vec3 color = mix(vShadow.rgb, vBase.rgb, max(dot(n, vLight), 0.0));
#ifndef MATTE
    color += vSpecular.rgb * vSpecular.a * pow(max(dot(n, vHalf), 0.0), 40.0);
#endif
    vec4 point = vec4(1.0, n.x, n.y, -n.z);
    gl_FragDepth = clamp(dot(point, vClipZ) / dot(point, vClipW) * 0.5 + 0.5, 0.0, 1.0);
    fragColor = vec4(color, vBase.a * coverage);
}
)";

constexpr const char* kCylinderVertex = R"(
void main() {
    vec3 c = iCentre.xyz;
    float r = iCentre.w;
    float h = length(iAxis.xyz);
    vec3 u = iAxis.xyz / h;
    vec3 toCentre = c - uEye;
    vec3 view = normalize(toCentre);
    vec3 side = cross(u, view);
    float s = length(side);
    float margin = kMargin * max(PixelAt(c + iAxis.xyz), PixelAt(c - iAxis.xyz));
    if (s < 0.3) {
        // Seen nearly end on: a square facing the eye around all of it.
        vec3 right, up;
        Across(view, right, up);
        vWorld = c + (right * aCorner.x + up * aCorner.y) * (h + r + margin);
    } else {
        // A strip along the axis in the plane that faces the eye most, long enough for the end caps.
        side /= s;
        float ends = h + r * abs(dot(u, view)) / s + margin;
        vWorld = c + u * (aCorner.y * ends) + side * (aCorner.x * (r * 1.05 + margin));
    }
    PassOn();
}
)";

// The inner part of a ball, as depth only: a disc nine tenths of its radius facing the eye, set a little
// behind where the ball's surface is at that rim, so it lies behind the ball everywhere inside and in
// front of a rod through the ball's middle. What is drawn after it and hidden by the ball is then
// rejected before it is shaded.
constexpr const char* kCoreVertex = R"(
out vec2 vCorner;
const float kCore = 0.9;
// The surface at the disc's rim stands sqrt(1 - 0.9 * 0.9) = 0.436 radii in front of the centre; a little
// less keeps the disc behind it.
const float kCoreDepth = 0.4;
void main() {
    vec3 view = normalize(iCentre.xyz - uEye);
    vec3 right, up;
    Across(view, right, up);
    float r = iCentre.w;
    vCorner = aCorner;
    vec3 world = iCentre.xyz - view * (kCoreDepth * r) + (right * aCorner.x + up * aCorner.y) * (kCore * r);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kCoreFragment = R"(
precision highp float;
in vec2 vCorner;
void main() {
    if (dot(vCorner, vCorner) > 1.0) discard;
}
)";

constexpr const char* kFragmentHead = R"(
precision highp float;
in vec3 vWorld;
flat in vec4 vCentre;
flat in vec4 vAxis;
flat in vec4 vBase;
flat in vec4 vShadow;
flat in vec4 vSpecular;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec4 fragColor;
)";

// Both shapes work out, along the pixel's ray v from the eye: sd, a measure of how far the ray passes
// outside the shape (negative inside, zero on the outline, smooth across it), which its change from pixel
// to pixel turns into coverage; and the point and normal to shade, on the surface where the ray meets it
// or, on the soft edge, where it passes closest.
constexpr const char* kFragmentTail = R"(
void Finish(float sd, vec3 p, vec3 n, vec3 v) {
    float coverage = clamp(0.5 - sd / max(fwidth(sd), 1e-6), 0.0, 1.0);
    if (coverage <= 0.0) discard;
#ifdef TRUE_DEPTH
    vec4 clip = uViewProjection * vec4(p, 1.0);
    gl_FragDepth = clamp(clip.z / clip.w * 0.5 + 0.5, 0.0, 1.0);
#endif
    fragColor = vec4(Shade(normalize(n), -v, vBase, vShadow, vSpecular), vBase.a * coverage);
}
)";

constexpr const char* kSphereFragment = R"(
void main() {
    vec3 v = normalize(vWorld - uEye);
    vec3 w = uEye - vCentre.xyz;
    float r = vCentre.w;
    float b = dot(w, v);
    float closest2 = max(dot(w, w) - b * b, 0.0);
    float t = -b - sqrt(max(r * r - closest2, 0.0));
    vec3 p = uEye + v * t;
    Finish(sqrt(closest2) - r, p, p - vCentre.xyz, v);
}
)";

constexpr const char* kCylinderFragment = R"(
void main() {
    vec3 v = normalize(vWorld - uEye);
    vec3 w = uEye - vCentre.xyz;
    float r = vCentre.w;
    float h = length(vAxis.xyz);
    vec3 u = vAxis.xyz / h;
    float wu = dot(w, u), vu = dot(v, u);
    vec3 wp = w - wu * u, vp = v - vu * u;
    float a = max(dot(vp, vp), 1e-12);
    // Where the ray passes closest to the axis, how far off it, and the stretch of the ray within the
    // radius; then the stretch between the two end planes. The ray is in the rod where both overlap.
    float tc = -dot(wp, vp) / a;
    float off = length(wp + vp * tc);
    float chord = sqrt(max(r * r - off * off, 0.0) / a);
    float t0 = tc - chord, t1 = tc + chord;
    float across = abs(vu) > 1e-6 ? vu : 1e-6;
    float s0 = (-h - wu) / across, s1 = (h - wu) / across;
    float enter = max(t0, min(s0, s1)), leave = min(t1, max(s0, s1));
    vec3 n = t0 >= min(s0, s1) ? wp + vp * enter : -sign(across) * u;
    Finish(max(off - r, enter - leave), uEye + v * enter, n, v);
}
)";

static_assert(sizeof(GlImpostorRenderer::Instance) == 20 * sizeof(float), "instances are read as five vec4s");

// Balls and thick cylinders write the depth of their true surface; a thin rod keeps its quad's, which lies
// through its axis (never farther from the surface than its radius) and lets what hides it reject it early.
constexpr const char* kTrueDepth = "#define TRUE_DEPTH 1\n";

// A sphere, cylinder or rod program, without the highlight if matte, writing the true depth or its quad's.
GlProgram ShapeProgram(std::string_view name, const char* vertex, const char* fragment, bool matte, bool trueDepth) {
    return GlProgram(name, GlProgram::Join({kVertexInputs, kVertexHead, vertex}),
                     GlProgram::Join({matte ? kMatte : "", trueDepth ? kTrueDepth : "", kFragmentHead, kSurfaceShading, kFragmentTail, fragment}));
}

// Whether two lengths agree, relative to their size.
bool Alike(float a, float b) { return std::fabs(a - b) <= 1e-3f * std::max(a, b); }
bool Square(const glm::vec3& a, const glm::vec3& b) { return std::fabs(glm::dot(a, b)) <= 1e-3f * glm::length(a) * glm::length(b); }
}  // namespace

GlImpostorRenderer::GlImpostorRenderer()
    : glossy_{ShapeProgram("sphere", kSphereVertex, kSphereFragment, false, true),
              ShapeProgram("cylinder", kCylinderVertex, kCylinderFragment, false, true),
              ShapeProgram("rod", kCylinderVertex, kCylinderFragment, false, false),
              GlProgram("ball", GlProgram::Join({kVertexInputs, kBallVertex}), kBallFragment)},
      matte_{ShapeProgram("matte sphere", kSphereVertex, kSphereFragment, true, true),
             ShapeProgram("matte cylinder", kCylinderVertex, kCylinderFragment, true, true),
             ShapeProgram("matte rod", kCylinderVertex, kCylinderFragment, true, false),
             GlProgram("matte ball", GlProgram::Join({kVertexInputs, kBallVertex}), GlProgram::Join({kMatte, kBallFragment}))},
      core_("ball core", GlProgram::Join({kVertexInputs, kCoreVertex}), kCoreFragment),
      layout_(1, {4, 4, 4, 4, 4}) {
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    layout_.Bind(instances_);
    glBindVertexArray(0);
}

GlImpostorRenderer::~GlImpostorRenderer() {
    glDeleteBuffers(1, &instances_);
    glDeleteBuffers(1, &corners_);
    glDeleteVertexArrays(1, &vao_);
}

std::optional<GlImpostorRenderer::Instance> GlImpostorRenderer::Of(render::MeshKind kind, const glm::mat4& world) {
    const glm::vec3 x(world[0]), y(world[1]), z(world[2]);
    const float lx = glm::length(x), ly = glm::length(y), lz = glm::length(z);
    if (!(lx > 1e-6f && ly > 1e-6f && lz > 1e-6f) || !Square(x, y) || !Square(y, z) || !Square(x, z)) return std::nullopt;
    // The mesh's projection has no lean: w stays 1 across the object.
    if (world[0][3] != 0.0f || world[1][3] != 0.0f || world[2][3] != 0.0f) return std::nullopt;
    Instance instance{};
    instance.centre = glm::vec4(glm::vec3(world[3]), 0.5f * lx);
    if (kind == render::MeshKind::Sphere && Alike(lx, ly) && Alike(lx, lz)) return instance;
    if (kind == render::MeshKind::Cylinder && Alike(lx, lz)) {
        instance.axis = glm::vec4(0.5f * y, 0.0f);
        return instance;
    }
    return std::nullopt;
}

void GlImpostorRenderer::Begin(const render::CameraView& camera, int screenHeight, const glm::vec3& toLight) {
    const glm::mat4 viewProjection = camera.projection * camera.view;
    const float pixelScale = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / static_cast<float>(std::max(screenHeight, 1));
    std::vector<GlProgram*> programs{&core_};
    for (auto& p : glossy_) programs.push_back(&p);
    for (auto& p : matte_) programs.push_back(&p);
    for (GlProgram* program : programs) {
        program->Use();
        program->Set("uViewProjection", viewProjection);
        program->Set("uEye", camera.position);
        program->Set("uForward", camera.forward);
        program->Set("uPixelScale", pixelScale);
        program->Set("uToLight", toLight);
    }
}

void GlImpostorRenderer::DrawCores(const std::vector<Instance>& spheres) {
    if (spheres.empty()) return;
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    core_.Use();
    Upload(spheres);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(spheres.size()));
    glBindVertexArray(0);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
}

void GlImpostorRenderer::Upload(const std::vector<Instance>& instances) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
}

void GlImpostorRenderer::Draw(Kind kind, bool matte, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    ProgramOf(kind, matte).Use();
    Upload(instances);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace kv::engine::backend::sdl
