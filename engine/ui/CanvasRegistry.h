#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneSystem.h"

namespace kv::engine::ui {

class Canvas;

// Every canvas of the scene that has woken, so the UI finds its canvases without walking every object of
// the scene each frame. A canvas joins when it wakes; only a woken one can be drawn.
class CanvasRegistry final : public ISceneSystem {
public:
    void Add(Canvas& canvas);
    // The canvases not yet destroyed, in joining order.
    std::vector<Canvas*> Live();

    void OnPhase(FramePhase, Scene&) override {}
    void OnShutdown(Scene&) override { canvases_.clear(); }

private:
    std::vector<Handle<Canvas>> canvases_;
};

}  // namespace kv::engine::ui
