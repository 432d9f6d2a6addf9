#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screen.h"

namespace kv::engine {
class Scene;
}  // namespace kv::engine

namespace kv::engine::render {

// Describes what the active scene shows: the main camera, the 3D renderers in hierarchy order, then the
// UI of every canvas in drawing order. Given a draw list kept between frames, it walks the scene's trees
// only when their structure changed.
class FrameBuilder {
public:
    FrameBuilder(Scene& scene, const Screen& screen, DrawList* drawList = nullptr)
        : scene_(&scene), screen_(screen), drawList_(drawList) {}
    RenderFrame Build();
    // Overwrites frame with this frame's description, reusing the storage it already holds.
    void BuildInto(RenderFrame& frame);

private:
    Scene* scene_;
    Screen screen_;
    DrawList* drawList_;
};

}  // namespace kv::engine::render
