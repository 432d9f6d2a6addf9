#include "engine/render/RenderSystem.h"

#include "engine/core/Scene.h"
#include "engine/render/FrameBuilder.h"

namespace kv::engine::render {

RenderSystem& RenderSystem::Install(Scene& scene) {
    if (auto* rs = scene.GetSystem<RenderSystem>()) return *rs;
    auto rs = std::make_shared<RenderSystem>();
    RenderSystem& ref = *rs;
    scene.AddSystem(std::move(rs));
    return ref;
}

RenderFrame RenderSystem::BuildFrame(Scene& scene) const { return FrameBuilder(scene, screen_).Build(); }

void RenderSystem::OnPhase(FramePhase phase, Scene& scene) {
    if (phase != FramePhase::Render || !backend_) return;
    // Keep the backend alive through the call even if something swaps it meanwhile.
    auto backend = backend_;
    FrameBuilder(scene, screen_, &drawList_).BuildInto(frame_);
    backend->SubmitReusable(frame_);  // the next build overwrites all of it
    ++submitted_;
}

}  // namespace kv::engine::render
