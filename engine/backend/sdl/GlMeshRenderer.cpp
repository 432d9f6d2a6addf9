#include "engine/backend/sdl/GlMeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace kv::engine::backend::sdl {
namespace {
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragment = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uBase;
uniform vec4 uShadow;
uniform vec4 uSpecular;
uniform vec3 uToLight;
uniform vec3 uEye;
out vec4 fragColor;
void main() {
    vec3 toEye = normalize(uEye - vWorld);
    vec3 n = normalize(vNormal);
    // Lit from the side the viewer sees, so planes and quads look the same from either face.
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 color = mix(uShadow.rgb, uBase.rgb, diffuse);
    vec3 halfway = normalize(uToLight + toEye);
    color += uSpecular.rgb * uSpecular.a * pow(max(dot(n, halfway), 0.0), 40.0);
    fragColor = vec4(color, uBase.a);
}
)";

// Towards the light: up, to the left and towards the viewer (who looks along +z).
const glm::vec3 kToLight = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.55f));

bool SeeThrough(const render::SurfaceColors& s) { return s.base.a < 0.999f; }

glm::mat3 NormalMatrix(const glm::mat4& world) {
    const glm::mat3 m(world);
    const float det = glm::determinant(m);
    // A flattened object has no inverse; its normals then just follow the matrix.
    if (std::fabs(det) < 1e-12f) return m;
    return glm::transpose(glm::inverse(m));
}
}  // namespace

GlMeshRenderer::GlMeshRenderer() : program_("mesh", kVertex, kFragment) {
    for (std::size_t i = 0; i < meshes_.size(); ++i)
        meshes_[i] = std::make_unique<GlMesh>(MeshGeometry::Of(static_cast<render::MeshKind>(i)));
}

void GlMeshRenderer::DrawSurface(const render::MeshDraw& mesh, const render::SurfaceColors& colors) {
    program_.Set("uModel", mesh.world);
    program_.Set("uNormalMatrix", NormalMatrix(mesh.world));
    program_.Set("uBase", colors.base.ToVec4());
    program_.Set("uShadow", colors.shadow.ToVec4());
    program_.Set("uSpecular", colors.specular.ToVec4());
    const auto index = static_cast<std::size_t>(mesh.mesh);
    if (index < meshes_.size()) meshes_[index]->Draw();
}

void GlMeshRenderer::Draw(const std::vector<render::MeshDraw>& meshes, const render::CameraView& camera) {
    if (meshes.empty()) return;
    program_.Use();
    program_.Set("uViewProjection", camera.projection * camera.view);
    program_.Set("uToLight", kToLight);
    program_.Set("uEye", camera.position);

    struct Later {
        float distance;
        const render::MeshDraw* mesh;
        const render::SurfaceColors* colors;
    };
    std::vector<Later> later;
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a renderer's extra materials draw over its first as they should.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const auto& mesh : meshes)
        for (const auto& surface : mesh.surfaces) {
            if (SeeThrough(surface)) {
                const glm::vec3 centre(mesh.world[3]);
                later.push_back({glm::dot(centre - camera.position, camera.forward), &mesh, &surface});
            } else {
                DrawSurface(mesh, surface);
            }
        }
    if (later.empty()) return;
    std::stable_sort(later.begin(), later.end(), [](const Later& a, const Later& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const auto& l : later) DrawSurface(*l.mesh, *l.colors);
    glDepthMask(GL_TRUE);
}

}  // namespace kv::engine::backend::sdl
