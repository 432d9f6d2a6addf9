#pragma once
#include <vector>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlStreamBuffer.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::backend::sdl {

// Unlit world geometry built on the CPU each frame: line renderers as flat-coloured ribbons that turn to
// face the camera, and particles as round, soft spots of light facing the camera, brightest in the middle
// and adding their colour to what lies behind (so they glow rather than grey the board). Both are
// depth-tested against the meshes without writing depth.
class GlUnlitRenderer {
public:
    GlUnlitRenderer();

    void DrawLines(const std::vector<render::LineDraw>& lines, const render::CameraView& camera);
    void DrawParticles(const std::vector<render::ParticleSystemDraw>& systems, const render::CameraView& camera);

private:
    GlProgram program_, particleProgram_;
    GlStreamBuffer buffer_, particleBuffer_;
    std::vector<float> vertices_;  // x y z r g b a, three per triangle; particles add the corner's u v
};

}  // namespace kv::engine::backend::sdl
