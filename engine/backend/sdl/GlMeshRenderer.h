#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/BuriedRods.h"
#include "engine/backend/sdl/GlImpostorRenderer.h"
#include "engine/backend/sdl/GlInstanceLayout.h"
#include "engine/backend/sdl/GlMesh.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ScreenBounds.h"

namespace kv::engine::backend::sdl {

// Draws the built-in meshes lit (see GlSurfaceShading.h). Round balls and rods are ray-traced on
// camera-facing quads (GlImpostorRenderer); every other mesh is triangles, as many segments round as its
// size on screen needs, back faces culled where the mesh is closed, all instances of one mesh in one draw
// call. Opaque surfaces go first and write depth: triangle meshes, then rods and balls from far to near
// so their soft edges blend over what lies behind; see-through ones follow far to near without writing it.
// What of a rod lies inside opaque balls is left out (BuriedRods), which is most of a link between pieces.
class GlMeshRenderer {
public:
    // What the last Draw did.
    struct Counts {
        int drawCalls = 0;
        int triangleInstances = 0;  // surfaces drawn as triangles
        int impostors = 0;          // surfaces drawn as ray-traced quads
    };

    GlMeshRenderer();
    ~GlMeshRenderer();
    GlMeshRenderer(const GlMeshRenderer&) = delete;
    GlMeshRenderer& operator=(const GlMeshRenderer&) = delete;

    // With `only`, just the meshes whose bounds touch that box, all else worked out as for all of them.
    // `turned` when the camera's projection is mirrored (a picture drawn upside down), which turns the
    // winding of what it shows.
    void Draw(const std::vector<render::MeshDraw>& meshes, const render::CameraView& camera, int screenHeight, bool turned = false,
              const render::ScreenBounds* bounds = nullptr, const render::ScreenBox* only = nullptr);
    const Counts& counts() const { return counts_; }

    // Segments round a sphere or cylinder of that diameter on screen, in pixels.
    static int SegmentsFor(float pixels);

private:
    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
        glm::vec4 base, shadow, specular;
    };
    // Instances of one mesh at one detail, whether their matrices mirror (which turns the winding), and
    // whether they are lit per pixel or, flat faces without a highlight, once a vertex.
    struct Batch {
        render::MeshKind kind;
        int segments;
        bool mirrored;
        bool perPixel;
        std::vector<Instance> instances;
    };
    struct Ball {
        float distance;
        GlImpostorRenderer::Kind kind;
        GlImpostorRenderer::Instance instance;
        bool shown = true;  // touches the part drawn
    };

    const GlMesh& MeshOf(render::MeshKind kind, int segments);
    void DrawBatch(const Batch& batch);
    // The ray-traced shapes drawn together: links, the other rods and cylinders, the round ones.
    enum class Pass { Links, Rods, Round };
    static Pass PassOf(GlImpostorRenderer::Kind kind);
    // The shapes of one pass, in order.
    void DrawBalls(std::vector<Ball>& balls, Pass pass);

    GlProgram program_, flatProgram_;
    GlInstanceLayout layout_;
    GLuint instanceBuffer_ = 0;
    std::map<std::pair<render::MeshKind, int>, std::unique_ptr<GlMesh>> meshes_;
    GlImpostorRenderer impostors_;
    Counts counts_;
    bool turned_ = false;
    // Kept between frames for their storage.
    std::vector<Batch> batches_;
    std::vector<Ball> balls_;
    std::vector<GlImpostorRenderer::Instance> run_;
    std::vector<BuriedRods::Ball> buried_;
    BuriedRods rods_;
};

}  // namespace kv::engine::backend::sdl
