/*
 * Runs a lamp show as two independent, unawaited routines, one per wall, which share a single
 * randomly drawn material and the same timed loop.
 */
#include "game/Scripts/Level/LightPlatforms.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tasks/TaskScheduler.h"

namespace kv::quill::gametemplate::level {

void LightPlatforms::PlayParticles() {
    const auto& lights = LightMaterialWrapper.LightMaterials;
    if (lights.empty()) return;
    // The upper bound is excluded, so three lights give an index from 0 to 2.
    const int index = engine::Random::Global().Range(0, static_cast<int>(lights.size()));
    auto material = lights[static_cast<std::size_t>(index)];
    PlayParticleLeft(material).Forget();
    PlayParticleRight(material).Forget();
}

engine::tasks::Task<> LightPlatforms::PlayParticleLeft(std::shared_ptr<engine::render::Material> material) {
    return PlayWall(SideLampsLeft, std::move(material));
}

engine::tasks::Task<> LightPlatforms::PlayParticleRight(std::shared_ptr<engine::render::Material> material) {
    return PlayWall(SideLampsRight, std::move(material));
}

// Takes the lamp list by value, because the routine keeps its own copy across the waits.
engine::tasks::Task<> LightPlatforms::PlayWall(std::vector<engine::Handle<Objects::SideLamp>> lamps,
                                               std::shared_ptr<engine::render::Material> material) {
    // The scheduler outlives every routine it holds; this platform may not.
    auto* scheduler = scene().GetSystem<engine::tasks::TaskScheduler>();
    if (!scheduler) co_return;
    for (const auto& lamp : lamps) {
        if (auto* l = lamp.get()) l->PlayParticle(material);
        // Waits even after a lamp that is gone, keeping the rhythm: four lamps start at 0, 0.15,
        // 0.30 and 0.45 seconds, and the routine ends at 0.60.
        co_await scheduler->Delay(kLampStep);
    }
}

}  // namespace kv::quill::gametemplate::level
