#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/backend/sdl/GlMesh.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::backend::sdl {

// Draws the built-in meshes lit by an ambient term and one directional light from the upper left, in
// front of the board: the unlit side takes the surface's shadow colour, the lit side its base colour, and
// a specular colour adds a highlight. Opaque surfaces go first and write depth; see-through ones follow
// far to near without writing it.
class GlMeshRenderer {
public:
    GlMeshRenderer();

    void Draw(const std::vector<render::MeshDraw>& meshes, const render::CameraView& camera);

private:
    void DrawSurface(const render::MeshDraw& mesh, const render::SurfaceColors& colors);

    GlProgram program_;
    std::array<std::unique_ptr<GlMesh>, 6> meshes_;
};

}  // namespace kv::engine::backend::sdl
