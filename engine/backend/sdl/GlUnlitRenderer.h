#pragma once
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlStreamBuffer.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::backend::sdl {

// Flat-coloured world geometry built on the CPU each frame: line renderers as ribbons that turn to face
// the camera, and particles as camera-facing squares. Both are depth-tested against the meshes and blend
// over them without writing depth.
class GlUnlitRenderer {
public:
    GlUnlitRenderer();

    void DrawLines(const std::vector<render::LineDraw>& lines, const render::CameraView& camera);
    void DrawParticles(const std::vector<render::ParticleSystemDraw>& systems, const render::CameraView& camera);

private:
    void Flush(const render::CameraView& camera);

    GlProgram program_;
    GlStreamBuffer buffer_;
    std::vector<float> vertices_;  // x y z r g b a, three per triangle
};

}  // namespace kv::engine::backend::sdl
