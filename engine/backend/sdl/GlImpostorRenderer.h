#pragma once
#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlStreamBuffer.h"
#include "engine/backend/sdl/ImpostorVertices.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::backend::sdl {

// Balls and rods (round spheres, cylinders of round section) drawn as one camera-facing quad each, the
// surface found per pixel by casting the eye's ray at the exact shape: no triangles to set up, a true
// silhouette at any size, the depth of the real surface, and a soft edge one pixel wide instead of
// multisampling. All instances of a kind go in one draw call, as plain quads rather than instances.
class GlImpostorRenderer {
public:
    // xyz and the radius in w; a cylinder's half length along its axis (xyz), unused for a sphere.
    using Instance = ImpostorVertices::Shape;
    // A rod is a cylinder thin on screen: it keeps the depth of its quad, which lies through its axis. A
    // ball is a sphere small beside its distance, shaded as seen along the line to its centre. A link is a
    // rod whose ends lie inside balls (see BuriedRods), which no end cap of shows.
    enum class Kind { Sphere, Cylinder, Rod, Ball, Link };
    // How small beside its distance a sphere is drawn as a ball: its radius over the distance.
    static constexpr float kBallSize = 0.06f;

    GlImpostorRenderer();
    GlImpostorRenderer(const GlImpostorRenderer&) = delete;
    GlImpostorRenderer& operator=(const GlImpostorRenderer&) = delete;

    // The shape of a mesh draw, when its matrix keeps it round: a sphere scaled alike on every axis, a
    // cylinder alike across its axis, neither sheared. None for anything else.
    static std::optional<Instance> Of(render::MeshKind kind, const glm::mat4& world);

    // Sets the camera and the light for the draws that follow (the caller sets blend and depth state).
    void Begin(const render::CameraView& camera, int screenHeight, const glm::vec3& toLight);
    // Instances of one kind; matte ones (no highlight) skip the highlight's working.
    void Draw(Kind kind, bool matte, const std::vector<Instance>& instances);

private:
    GlProgram& ProgramOf(Kind kind, bool matte) {
        const std::size_t k = static_cast<std::size_t>(kind);
        return matte ? matte_[k] : glossy_[k];
    }

    // By kind, with the highlight worked out or not.
    std::array<GlProgram, 5> glossy_, matte_;
    // The corners of each layout, worked out for the camera Begin was given.
    GlStreamBuffer shapeQuads_, ballQuads_, linkQuads_;
    ImpostorVertices::View view_;
    std::vector<float> vertices_;
    std::vector<Instance> rest_;
};

}  // namespace kv::engine::backend::sdl
