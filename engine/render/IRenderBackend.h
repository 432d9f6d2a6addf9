#pragma once
#include "engine/render/RenderFrame.h"

namespace kv::engine::render {

// What draws a frame: the desktop OpenGL renderer, or the headless recorder tests read.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    // Called once per frame on the render step; the frame is only valid during the call.
    virtual void Submit(const RenderFrame& frame) = 0;
    // The same, from a caller that overwrites the whole frame before it submits again: a backend that keeps
    // frames may swap contents with it instead of copying. By default it is a plain Submit.
    virtual void SubmitReusable(RenderFrame& frame) { Submit(frame); }
};

}  // namespace kv::engine::render
