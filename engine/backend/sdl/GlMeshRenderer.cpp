#include "engine/backend/sdl/GlMeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/backend/sdl/GlSurfaceShading.h"

namespace kv::engine::backend::sdl {
namespace {
// A mesh vertex and its instance, as the layout binds them.
constexpr const char* kVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iBase;
layout(location = 10) in vec4 iShadow;
layout(location = 11) in vec4 iSpecular;
uniform mat4 uViewProjection;
)";

// The normal is passed on unnormalised, since interpolation would change its length anyway and the
// fragment stage normalises it. Colours are flat because they are the same over a whole instance.
constexpr const char* kVertex = R"(
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vBase;
flat out vec4 vShadow;
flat out vec4 vSpecular;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vBase = iBase;
    vShadow = iShadow;
    vSpecular = iSpecular;
    gl_Position = uViewProjection * world;
}
)";

// Flat faces without a highlight have one colour each: lit once a vertex, the same as once a pixel.
constexpr const char* kFlatVertex = R"(
uniform vec3 uEye;
flat out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 toEye = normalize(uEye - world.xyz);
    vec3 n = normalize(iNormalMatrix * aNormal);
    if (dot(n, toEye) < 0.0) n = -n;
    vColor = vec4(Shade(n, toEye, iBase, iShadow, iSpecular), iBase.a);
    gl_Position = uViewProjection * world;
}
)";

// The colour is flat, so a triangle takes it from a single vertex and nothing is interpolated or
// lit here.
constexpr const char* kFlatFragment = R"(
precision highp float;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Joined before the surface shading and kFragmentMain. The main part calls Shade, and GLSL wants a
// function declared before its use, so the order of the three matters.
constexpr const char* kFragmentHead = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vBase;
flat in vec4 vShadow;
flat in vec4 vSpecular;
uniform vec3 uEye;
out vec4 fragColor;
)";

// Shade supplies the rgb; the alpha is the base colour's own, untouched by light.
constexpr const char* kFragmentMain = R"(
void main() {
    vec3 toEye = normalize(uEye - vWorld);
    vec3 n = normalize(vNormal);
    // Lit from the side the viewer sees, so planes and quads look the same from either face.
    if (dot(n, toEye) < 0.0) n = -n;
    fragColor = vec4(Shade(n, toEye, vBase, vShadow, vSpecular), vBase.a);
}
)";

// Towards the light: up, to the left and towards the viewer (who looks along +z).
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.55f));

// The detail levels round meshes are kept at, and the pixels of diameter each segment may span.
constexpr std::array<int, 6> kSegmentLevels{8, 12, 16, 24, 32, 48};
constexpr float kPixelsPerSegment = 2.2f;
// Cylinders at most this wide on screen are drawn as rods, at the depth of their quad.
constexpr float kRodPixels = 16.0f;

// The limit sits just below 1, so an alpha that is a rounding error short of opaque still goes to
// the batched path that writes depth.
bool SeeThrough(const render::SurfaceColors& s) { return s.base.a < 0.999f; }

// Balls and spheres, as against rods and cylinders.
bool Round(GlImpostorRenderer::Kind kind) { return kind == GlImpostorRenderer::Kind::Sphere || kind == GlImpostorRenderer::Kind::Ball; }
}  // namespace

// Links lie apart from the other rods (between balls, where no post or cannon stands), so they go in a
// pass of their own instead of breaking the others' runs.
GlMeshRenderer::Pass GlMeshRenderer::PassOf(GlImpostorRenderer::Kind kind) {
    if (Round(kind)) return Pass::Round;
    return kind == GlImpostorRenderer::Kind::Link ? Pass::Links : Pass::Rods;
}

namespace {

// Round meshes shade their smooth normals, and a highlight moves across a face: both are lit per pixel.
bool PerPixel(render::MeshKind kind, const render::SurfaceColors& s) { return MeshGeometry::Round(kind) || s.specular.a > 0.0f; }

// The inverse transpose keeps normals at right angles to a surface under uneven scale: with a
// scale of (2, 1, 1) a normal's x is halved while the surface's x doubles. Lengths are not kept,
// so the shaders normalise.
glm::mat3 NormalMatrix(const glm::mat4& world) {
    const glm::mat3 m(world);
    // A uniform scale below 0.0001 also falls under this limit, but there the matrix itself gives
    // the same directions as its inverse transpose.
    const float det = glm::determinant(m);
    // A flattened object has no inverse; its normals then just follow the matrix.
    if (std::fabs(det) < 1e-12f) return m;
    return glm::transpose(glm::inverse(m));
}
}  // namespace

// The layout starts at attribute 2 and lists the floats of each one: four columns of iModel at 2
// to 5, three of iNormalMatrix at 6 to 8, then the colours at 9 to 11. It must match kVertexInputs
// and the order of the fields in Instance.
GlMeshRenderer::GlMeshRenderer()
    : program_("mesh", GlProgram::Join({kVertexInputs, kVertex}), GlProgram::Join({kFragmentHead, kSurfaceShading, kFragmentMain})),
      flatProgram_("flat mesh", GlProgram::Join({kVertexInputs, kSurfaceShading, kFlatVertex}), kFlatFragment),
      layout_(2, {4, 4, 4, 4, 3, 3, 3, 4, 4, 4}) {
    // 16 + 9 + 12 floats make 37. Padding inside Instance would shift the attributes against the
    // data.
    static_assert(sizeof(Instance) == 37 * sizeof(float), "instances are read as a mat4, a mat3 and three vec4s");
    glGenBuffers(1, &instanceBuffer_);
}

// The meshes were built on the instance buffer, so they go before it. The GL context must still be
// current here.
GlMeshRenderer::~GlMeshRenderer() {
    meshes_.clear();
    glDeleteBuffers(1, &instanceBuffer_);
}

// Picks the lowest level whose segments, at 2.2 pixels each, reach the diameter. For 50 pixels, 16
// segments cover 35.2 and 24 cover 52.8, so the answer is 24. Above 105.6 pixels it stays at 48.
int GlMeshRenderer::SegmentsFor(float pixels) {
    for (int level : kSegmentLevels)
        if (static_cast<float>(level) * kPixelsPerSegment >= pixels) return level;
    return kSegmentLevels.back();
}

// Builds a mesh on first use and keeps it as long as the renderer. Kinds that are not round come
// with 0 segments and so have one entry each. If building throws, the entry stays null and the
// next call tries again.
const GlMesh& GlMeshRenderer::MeshOf(render::MeshKind kind, int segments) {
    auto& mesh = meshes_[{kind, segments}];
    if (!mesh) mesh = std::make_unique<GlMesh>(MeshGeometry::Of(kind, segments), instanceBuffer_, layout_);
    return *mesh;
}

void GlMeshRenderer::DrawBatch(const Batch& batch) {
    if (batch.instances.empty()) return;
    const GlMesh& mesh = MeshOf(batch.kind, batch.segments);
    (batch.perPixel ? program_ : flatProgram_).Use();
    if (MeshGeometry::Closed(batch.kind)) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The camera's left-handed projection turns the meshes' anticlockwise triangles clockwise on
        // screen; a mirroring matrix turns them back, and so does a picture drawn upside down.
        glFrontFace(batch.mirrored != turned_ ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Instance)),
                 batch.instances.data(), GL_STREAM_DRAW);
    mesh.Draw(static_cast<GLsizei>(batch.instances.size()));
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    ++counts_.drawCalls;
    counts_.triangleInstances += static_cast<int>(batch.instances.size());
}

void GlMeshRenderer::DrawBalls(std::vector<Ball>& balls, Pass pass) {
    // In their order, a draw call for each run of one kind, matte or glossy.
    run_.clear();
    GlImpostorRenderer::Kind runKind{};
    bool runMatte = false;
    const auto flush = [&] {
        if (run_.empty()) return;
        impostors_.Draw(runKind, runMatte, run_);
        ++counts_.drawCalls;
        counts_.impostors += static_cast<int>(run_.size());
        run_.clear();
    };
    for (const Ball& b : balls) {
        if (PassOf(b.kind) != pass) continue;
        const bool matte = b.instance.specular.w <= 0.0f;
        if (matte != runMatte || b.kind != runKind) flush();
        runMatte = matte;
        runKind = b.kind;
        run_.push_back(b.instance);
    }
    flush();
}

void GlMeshRenderer::Draw(const std::vector<render::MeshDraw>& meshes, const render::CameraView& camera, int screenHeight, bool turned,
                          const render::ScreenBounds* bounds, const render::ScreenBox* only) {
    turned_ = turned;
    counts_ = {};
    if (meshes.empty()) return;
    const float focal = static_cast<float>(screenHeight) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    const auto segmentsOf = [&](const render::MeshDraw& mesh, float distance) {
        if (!MeshGeometry::Round(mesh.mesh)) return 0;
        const glm::mat3 m(mesh.world);
        const float size = std::max({glm::length(m[0]), glm::length(m[1]), glm::length(m[2])});
        return SegmentsFor(size * focal / std::max(distance, camera.nearPlane));
    };
    const auto kindOf = [&](const render::MeshDraw& mesh, const GlImpostorRenderer::Instance& shape, float distance) {
        if (mesh.mesh == render::MeshKind::Sphere)
            return shape.centre.w < GlImpostorRenderer::kBallSize * glm::distance(glm::vec3(shape.centre), camera.position)
                       ? GlImpostorRenderer::Kind::Ball
                       : GlImpostorRenderer::Kind::Sphere;
        const float pixels = 2.0f * shape.centre.w * focal / std::max(distance, camera.nearPlane);
        return pixels <= kRodPixels ? GlImpostorRenderer::Kind::Rod : GlImpostorRenderer::Kind::Cylinder;
    };
    for (GlProgram* program : {&program_, &flatProgram_}) {
        program->Use();
        program->Set("uViewProjection", camera.projection * camera.view);
        program->Set("uToLight", kToLight);
        program->Set("uEye", camera.position);
    }
    impostors_.Begin(camera, screenHeight, kToLight);

    struct Later {
        float distance;
        const render::MeshDraw* mesh;
        const render::SurfaceColors* colors;
    };
    std::vector<Later> later;
    for (auto& batch : batches_) batch.instances.clear();
    balls_.clear();

    for (const auto& mesh : meshes) {
        if (mesh.surfaces.empty()) continue;
        // A ball out of the part drawn still hides what it holds of the rods that are in it.
        bool shown = true;
        if (only && bounds)
            if (const auto box = bounds->Of(mesh)) shown = box->Overlaps(*only);
        if (!shown && mesh.mesh != render::MeshKind::Sphere) continue;
        const glm::vec3 centre(mesh.world[3]);
        const float distance = glm::dot(centre - camera.position, camera.forward);
        const auto impostor = GlImpostorRenderer::Of(mesh.mesh, mesh.world);
        const int segments = impostor ? 0 : segmentsOf(mesh, distance);
        const bool mirrored = glm::determinant(glm::mat3(mesh.world)) < 0.0f;
        const glm::mat3 normalMatrix = impostor ? glm::mat3(1.0f) : NormalMatrix(mesh.world);
        for (const auto& surface : mesh.surfaces) {
            if (SeeThrough(surface)) {
                if (shown) later.push_back({distance, &mesh, &surface});
                continue;
            }
            if (impostor) {
                Ball ball{distance, kindOf(mesh, *impostor, distance), *impostor, shown};
                ball.instance.base = surface.base.ToVec4();
                ball.instance.shadow = surface.shadow.ToVec4();
                ball.instance.specular = surface.specular.ToVec4();
                balls_.push_back(ball);
                continue;
            }
            if (!shown) continue;
            const bool perPixel = PerPixel(mesh.mesh, surface);
            auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
                return b.kind == mesh.mesh && b.segments == segments && b.mirrored == mirrored && b.perPixel == perPixel;
            });
            if (batch == batches_.end()) batch = batches_.insert(batches_.end(), Batch{mesh.mesh, segments, mirrored, perPixel, {}});
            batch->instances.push_back({mesh.world, normalMatrix, surface.base.ToVec4(), surface.shadow.ToVec4(), surface.specular.ToVec4()});
        }
    }

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a renderer's extra materials draw over its first as they should.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const auto& batch : batches_) DrawBatch(batch);

    // What of the rods lies inside opaque balls is never seen: only the rest is drawn, and a thin rod with
    // both ends inside balls is shaded as a link.
    buried_.clear();
    for (const Ball& b : balls_)
        if (Round(b.kind) && b.instance.base.w >= 0.999f) buried_.push_back({glm::vec3(b.instance.centre), b.instance.centre.w});
    rods_.SetBalls(buried_);
    std::size_t kept = 0;
    for (Ball& b : balls_) {
        if (!b.shown) continue;
        if (!Round(b.kind)) {
            const auto stretch = rods_.Trim(glm::vec3(b.instance.centre), glm::vec3(b.instance.axis), b.instance.centre.w);
            if (!stretch) continue;
            b.instance.centre = glm::vec4(stretch->centre, b.instance.centre.w);
            b.instance.axis = glm::vec4(stretch->axis, 0.0f);
            if (stretch->buried && b.kind == GlImpostorRenderer::Kind::Rod) b.kind = GlImpostorRenderer::Kind::Link;
        }
        balls_[kept++] = b;
    }
    balls_.resize(kept);

    // Far to near, rods before balls: a ball's soft edge then blends over the rod it stands in front of.
    std::stable_sort(balls_.begin(), balls_.end(), [](const Ball& a, const Ball& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (Pass pass : {Pass::Links, Pass::Rods, Pass::Round}) DrawBalls(balls_, pass);

    if (!later.empty()) {
        std::stable_sort(later.begin(), later.end(), [](const Later& a, const Later& b) { return a.distance > b.distance; });
        glDepthMask(GL_FALSE);
        Batch single{render::MeshKind::Box, 0, false, true, {}};
        for (const auto& l : later) {
            const render::MeshDraw& mesh = *l.mesh;
            const render::SurfaceColors& colors = *l.colors;
            if (auto impostor = GlImpostorRenderer::Of(mesh.mesh, mesh.world)) {
                impostor->base = colors.base.ToVec4();
                impostor->shadow = colors.shadow.ToVec4();
                impostor->specular = colors.specular.ToVec4();
                // Seen through, so kept to its true depth.
                const auto kind = mesh.mesh == render::MeshKind::Sphere ? GlImpostorRenderer::Kind::Sphere : GlImpostorRenderer::Kind::Cylinder;
                balls_.assign(1, Ball{l.distance, kind, *impostor});
                DrawBalls(balls_, PassOf(kind));
                continue;
            }
            single.kind = mesh.mesh;
            single.mirrored = glm::determinant(glm::mat3(mesh.world)) < 0.0f;
            single.segments = segmentsOf(mesh, l.distance);
            single.perPixel = PerPixel(mesh.mesh, colors);
            single.instances.assign(1, {mesh.world, NormalMatrix(mesh.world), colors.base.ToVec4(), colors.shadow.ToVec4(),
                                        colors.specular.ToVec4()});
            DrawBatch(single);
        }
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
}

}  // namespace kv::engine::backend::sdl
