/*
 * Holds one frame and a running count of submissions, and the lookups search that held frame by
 * name. The pointers they return lead into its lists, so use them before the next submission
 * replaces or swaps the contents.
 */
#include "engine/backend/headless/RecordingRenderBackend.h"

#include <utility>

namespace kv::engine::headless {
namespace {
template <class T>
const T* ByName(const std::vector<T>& items, std::string_view name) {
    // A linear scan: when names repeat, the first in list order wins.
    for (const auto& item : items)
        if (item.name == name) return &item;
    return nullptr;
}
}  // namespace

void RecordingRenderBackend::Submit(const render::RenderFrame& frame) {
    last_ = frame;
    ++frameCount_;
}

void RecordingRenderBackend::SubmitReusable(render::RenderFrame& frame) {
    // Nothing is cleared here: the caller gets back the previous submission's items, or an empty
    // frame the first time, and must reset them before building the next.
    std::swap(last_, frame);
    ++frameCount_;
}

const render::MeshDraw* RecordingRenderBackend::FindMesh(std::string_view name) const { return ByName(last_.meshes, name); }
const render::LineDraw* RecordingRenderBackend::FindLine(std::string_view name) const { return ByName(last_.lines, name); }
const render::ParticleSystemDraw* RecordingRenderBackend::FindParticles(std::string_view name) const {
    return ByName(last_.particleSystems, name);
}
const render::SpriteDraw* RecordingRenderBackend::FindSprite(std::string_view name) const { return ByName(last_.sprites, name); }
const render::TextDraw* RecordingRenderBackend::FindText(std::string_view name) const { return ByName(last_.texts, name); }
const render::UiDraw* RecordingRenderBackend::FindUi(std::string_view name) const { return ByName(last_.ui, name); }

std::vector<const render::UiDraw*> RecordingRenderBackend::FindAllUi(std::string_view name) const {
    std::vector<const render::UiDraw*> out;
    for (const auto& d : last_.ui)
        if (d.name == name) out.push_back(&d);
    return out;
}

}  // namespace kv::engine::headless
