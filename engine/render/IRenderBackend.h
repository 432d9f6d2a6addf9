#pragma once
#include "engine/render/RenderFrame.h"

namespace kv::engine::render {

// What draws a frame: the desktop OpenGL renderer, or the headless recorder tests read.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // Called once per frame on the render step; the frame is only valid during the call.
    virtual void Submit(const RenderFrame& frame) = 0;
};

}  // namespace kv::engine::render
