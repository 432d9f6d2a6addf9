#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlInstanceLayout.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::backend::sdl {

// Balls and rods (round spheres, cylinders of round section) drawn as one camera-facing quad each, the
// surface found per pixel by casting the eye's ray at the exact shape: no triangles to set up, a true
// silhouette at any size, the depth of the real surface, and a soft edge one pixel wide instead of
// multisampling. All instances of a kind go in one draw call.
class GlImpostorRenderer {
public:
    struct Instance {
        glm::vec4 centre;  // xyz, and the radius in w
        glm::vec4 axis;    // a cylinder's half length along its axis (xyz); unused for a sphere
        glm::vec4 base, shadow, specular;
    };
    enum class Kind { Sphere, Cylinder };

    GlImpostorRenderer();
    ~GlImpostorRenderer();
    GlImpostorRenderer(const GlImpostorRenderer&) = delete;
    GlImpostorRenderer& operator=(const GlImpostorRenderer&) = delete;

    // The shape of a mesh draw, when its matrix keeps it round: a sphere scaled alike on every axis, a
    // cylinder alike across its axis, neither sheared. None for anything else.
    static std::optional<Instance> Of(render::MeshKind kind, const glm::mat4& world);

    // Sets the camera and the light for the draws that follow (the caller sets blend and depth state).
    void Begin(const render::CameraView& camera, int screenHeight, const glm::vec3& toLight);
    void Draw(Kind kind, const std::vector<Instance>& instances);

private:
    GlProgram& ProgramOf(Kind kind) { return kind == Kind::Sphere ? sphere_ : cylinder_; }

    GlProgram sphere_, cylinder_;
    GlInstanceLayout layout_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
};

}  // namespace kv::engine::backend::sdl
