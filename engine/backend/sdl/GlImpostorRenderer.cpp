#include "engine/backend/sdl/GlImpostorRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/GlSurfaceShading.h"

namespace kv::engine::backend::sdl {
namespace {
// What a corner hands its fragments, as ImpostorVertices lays it out after the clip position: each value
// under its name, prefixed a in the vertex stage and v in the fragment stage.
struct Passed {
    int size;  // floats
    const char* name;
    bool flat;
};

// The sphere, cylinder and rod: the point on the quad, placed around the shape's silhouette with a pixel
// and a half to spare for the soft edge, and the shape itself.
const std::vector<Passed> kShapeValues{{3, "World", false}, {4, "Centre", true}, {4, "Axis", true},
                                       {4, "Base", true},   {4, "Shadow", true}, {4, "Specular", true}};
// A ball small beside its distance from the eye (every piece on a board) is shaded as seen along the line
// to its centre: the pixel's place on the disc of its outline gives the normal and the point of the
// surface at once (Disc, 1 on the outline), and the light and the highlight's halfway direction are turned
// into the ball's own frame once a corner (Light, Half). ClipZ and ClipW: clip z and w of the centre and
// of a radius along right, up and the view. Its outline is exact; the normals and depths it shades are off
// by no more than the angle the ball spans.
const std::vector<Passed> kBallValues{{2, "Disc", false},  {3, "Light", true}, {3, "Half", true},
                                      {4, "ClipZ", true},  {4, "ClipW", true}, {1, "OutlinePixels", true},
                                      {4, "Base", true},   {4, "Shadow", true}, {4, "Specular", true}};
// A link: a rod whose ends lie inside balls, seen from the side, shaded across its width only. Across:
// where the pixel lies across the rod, 0 on its axis and 1 on its outline; Light and Half: the light and
// the highlight's halfway direction along the rod's side and its face.
const std::vector<Passed> kLinkValues{{1, "Across", false}, {2, "Light", true},  {2, "Half", true},
                                      {4, "Base", true},    {4, "Shadow", true}, {4, "Specular", true}};

const char* TypeOf(int size) {
    static constexpr const char* kTypes[] = {"float", "vec2", "vec3", "vec4"};
    return kTypes[std::clamp(size, 1, 4) - 1];
}

// The vertex stage that only passes the values on.
std::string PassingStage(const std::vector<Passed>& values) {
    std::string head = "layout(location = 0) in vec4 aPosition;\n", body = "void main() {\n    gl_Position = aPosition;\n";
    int location = 1;
    for (const Passed& v : values) {
        head += "layout(location = " + std::to_string(location++) + ") in " + TypeOf(v.size) + " a" + v.name + ";\n";
        head += std::string(v.flat ? "flat " : "") + "out " + TypeOf(v.size) + " v" + v.name + ";\n";
        body += std::string("    v") + v.name + " = a" + v.name + ";\n";
    }
    return head + body + "}\n";
}

// The fragment stage's inputs for them.
std::string PassedInputs(const std::vector<Passed>& values) {
    std::string out;
    for (const Passed& v : values) out += std::string(v.flat ? "flat " : "") + "in " + TypeOf(v.size) + " v" + v.name + ";\n";
    return out;
}

// The vertex buffer's attributes for them.
std::vector<int> AttributeSizes(const std::vector<Passed>& values) {
    std::vector<int> sizes{4};
    for (const Passed& v : values) sizes.push_back(v.size);
    return sizes;
}

// The ray-traced rod's coverage and light, where the normal turns from the face to the side across the
// rod and the ray's distance from the axis is the place across it.
constexpr const char* kLinkFragment = R"(
out vec4 fragColor;
void main() {
    float coverage = clamp(0.5 - (abs(vAcross) - 1.0) / max(fwidth(vAcross), 1e-6), 0.0, 1.0);
    if (coverage <= 0.0) discard;
    // Past the outline, on the soft edge, the outline's own normal.
    float x = clamp(vAcross, -1.0, 1.0);
    vec2 n = vec2(x, sqrt(1.0 - x * x));
    vec3 color = mix(vShadow.rgb, vBase.rgb, max(dot(n, vLight), 0.0));
#ifndef MATTE
    color += vSpecular.rgb * vSpecular.a * pow(max(dot(n, vHalf), 0.0), 40.0);
#endif
    fragColor = vec4(color, vBase.a * coverage);
}
)";

constexpr const char* kBallFragment = R"(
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

constexpr const char* kFragmentHead = R"(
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

// Balls and thick cylinders write the depth of their true surface; a thin rod keeps its quad's, which lies
// through its axis (never farther from the surface than its radius) and lets what hides it reject it early.
constexpr const char* kTrueDepth = "#define TRUE_DEPTH 1\n";

constexpr const char* kPrecision = "precision highp float;\n";

// A sphere, cylinder or rod program, without the highlight if matte, writing the true depth or its quad's.
GlProgram ShapeProgram(std::string_view name, const char* fragment, bool matte, bool trueDepth) {
    static const std::string vertex = PassingStage(kShapeValues), inputs = PassedInputs(kShapeValues);
    return GlProgram(name, vertex,
                     GlProgram::Join({matte ? kMatte : "", trueDepth ? kTrueDepth : "", kPrecision, inputs.c_str(), kFragmentHead,
                                      kSurfaceShading, kFragmentTail, fragment}));
}

// A ball or link program, without the highlight if matte.
GlProgram PassingProgram(std::string_view name, const std::vector<Passed>& values, const char* fragment, bool matte) {
    return GlProgram(name, PassingStage(values), GlProgram::Join({matte ? kMatte : "", kPrecision, PassedInputs(values).c_str(), fragment}));
}

// Whether two lengths agree, relative to their size.
bool Alike(float a, float b) { return std::fabs(a - b) <= 1e-3f * std::max(a, b); }
bool Square(const glm::vec3& a, const glm::vec3& b) { return std::fabs(glm::dot(a, b)) <= 1e-3f * glm::length(a) * glm::length(b); }
}  // namespace

GlImpostorRenderer::GlImpostorRenderer()
    : glossy_{ShapeProgram("sphere", kSphereFragment, false, true), ShapeProgram("cylinder", kCylinderFragment, false, true),
              ShapeProgram("rod", kCylinderFragment, false, false), PassingProgram("ball", kBallValues, kBallFragment, false),
              PassingProgram("link", kLinkValues, kLinkFragment, false)},
      matte_{ShapeProgram("matte sphere", kSphereFragment, true, true), ShapeProgram("matte cylinder", kCylinderFragment, true, true),
             ShapeProgram("matte rod", kCylinderFragment, true, false), PassingProgram("matte ball", kBallValues, kBallFragment, true),
             PassingProgram("matte link", kLinkValues, kLinkFragment, true)},
      shapeQuads_(AttributeSizes(kShapeValues)),
      ballQuads_(AttributeSizes(kBallValues)),
      linkQuads_(AttributeSizes(kLinkValues)) {
    assert(shapeQuads_.stride() == ImpostorVertices::kShapeFloats && ballQuads_.stride() == ImpostorVertices::kBallFloats &&
           linkQuads_.stride() == ImpostorVertices::kLinkFloats);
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
    view_.viewProjection = camera.projection * camera.view;
    view_.eye = camera.position;
    view_.forward = camera.forward;
    view_.pixelScale = 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) / static_cast<float>(std::max(screenHeight, 1));
    view_.toLight = toLight;
    for (auto* programs : {&glossy_, &matte_})
        for (GlProgram& program : *programs) {
            program.Use();
            program.Set("uViewProjection", view_.viewProjection);
            program.Set("uEye", camera.position);
            program.Set("uToLight", toLight);
        }
}

void GlImpostorRenderer::Draw(Kind kind, bool matte, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    const ImpostorVertices corners(view_);
    vertices_.clear();
    std::size_t quads = 0;
    if (kind == Kind::Link) {
        // One seen too nearly end on for a strip is a rod after all.
        rest_.clear();
        for (const Instance& s : instances) {
            if (corners.Link(s, vertices_)) ++quads;
            else rest_.push_back(s);
        }
        if (quads > 0) {
            ProgramOf(Kind::Link, matte).Use();
            linkQuads_.Upload(vertices_);
            linkQuads_.DrawQuads(quads);
        }
        if (!rest_.empty()) Draw(Kind::Rod, matte, std::vector<Instance>(rest_));
        return;
    }
    GlStreamBuffer& buffer = kind == Kind::Ball ? ballQuads_ : shapeQuads_;
    vertices_.reserve(instances.size() * 4 * static_cast<std::size_t>(buffer.stride()));
    for (const Instance& s : instances) {
        switch (kind) {
            case Kind::Sphere: corners.Sphere(s, vertices_); break;
            case Kind::Ball: corners.Ball(s, vertices_); break;
            case Kind::Cylinder:
            case Kind::Rod:
            case Kind::Link: corners.Cylinder(s, vertices_); break;
        }
    }
    ProgramOf(kind, matte).Use();
    buffer.Upload(vertices_);
    buffer.DrawQuads(instances.size());
}

}  // namespace kv::engine::backend::sdl
