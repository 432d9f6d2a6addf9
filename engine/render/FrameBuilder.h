#pragma once
#include "engine/render/RenderFrame.h"
#include "engine/render/Screen.h"

namespace kv::engine {
class GameObject;
class Scene;
}  // namespace kv::engine

namespace kv::engine::render {

// Walks the active hierarchy once and describes what it shows: the main camera, the 3D renderers in
// hierarchy order, then the UI of every canvas in drawing order.
class FrameBuilder {
public:
    FrameBuilder(Scene& scene, const Screen& screen) : scene_(&scene), screen_(screen) {}
    RenderFrame Build();

private:
    void Visit(const GameObject& object, RenderFrame& frame) const;

    Scene* scene_;
    Screen screen_;
};

}  // namespace kv::engine::render
