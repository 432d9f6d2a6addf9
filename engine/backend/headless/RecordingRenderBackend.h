#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/IRenderBackend.h"

namespace kv::engine::headless {

// Draws nothing and keeps the last frame it was given, so tests can read what would be on screen.
class RecordingRenderBackend final : public render::IRenderBackend {
public:
    void Submit(const render::RenderFrame& frame) override;
    // Keeps the frame by swapping: the caller gets the previous one's storage to build the next frame in.
    void SubmitReusable(render::RenderFrame& frame) override;

    std::int64_t frameCount() const { return frameCount_; }
    // The last frame submitted (an empty one before the first).
    const render::RenderFrame& lastFrame() const { return last_; }

    // Items of the last frame by game-object name; nullptr when absent.
    const render::MeshDraw* FindMesh(std::string_view name) const;
    const render::LineDraw* FindLine(std::string_view name) const;
    const render::ParticleSystemDraw* FindParticles(std::string_view name) const;
    const render::SpriteDraw* FindSprite(std::string_view name) const;
    const render::TextDraw* FindText(std::string_view name) const;
    const render::UiDraw* FindUi(std::string_view name) const;
    // Every UI item of that name (a particle burst draws one per particle).
    std::vector<const render::UiDraw*> FindAllUi(std::string_view name) const;

private:
    render::RenderFrame last_;
    std::int64_t frameCount_ = 0;
};

}  // namespace kv::engine::headless
