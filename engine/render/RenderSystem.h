#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/SceneSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screen.h"

namespace kv::engine::render {

// The render step of the frame loop: builds the frame description from the active scene and hands it to
// the backend. It also owns the scene's screen size, which the backend keeps up to date.
class RenderSystem final : public ISceneSystem {
public:
    // The scene's render system, added when it has none.
    static RenderSystem& Install(Scene& scene);

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Without a backend the render step does nothing.
    void SetBackend(std::shared_ptr<IRenderBackend> backend) { backend_ = std::move(backend); }
    const std::shared_ptr<IRenderBackend>& backend() const { return backend_; }
    // Frames handed to a backend so far.
    std::int64_t submittedFrames() const { return submitted_; }

    // The frame the scene would draw now.
    RenderFrame BuildFrame(Scene& scene) const;

    void OnPhase(FramePhase phase, Scene& scene) override;

private:
    Screen screen_;
    std::shared_ptr<IRenderBackend> backend_;
    std::int64_t submitted_ = 0;
    // Kept between frames: the scene's drawing components, and the frame whose storage the next reuses.
    DrawList drawList_;
    RenderFrame frame_;
};

}  // namespace kv::engine::render
