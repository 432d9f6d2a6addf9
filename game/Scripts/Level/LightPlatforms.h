#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/tasks/Task.h"
#include "game/Scripts/LightMaterialWrapper.h"
#include "game/Scripts/Objects/SideLamp.h"

namespace kv::quill::gametemplate::level {

// The lamp show of one platform: both walls light their lamps one after the other in one random light.
class LightPlatforms final : public engine::ComponentT<LightPlatforms> {
public:
    static constexpr float kLampStep = 0.15f;  // game seconds between two lamps of a wall

    // Set in the scene: the lamps of each wall in lighting order, and the show's lights.
    std::vector<engine::Handle<Objects::SideLamp>> SideLampsLeft;
    std::vector<engine::Handle<Objects::SideLamp>> SideLampsRight;
    Config::LightMaterialWrapper LightMaterialWrapper;

    // Starts both walls together in one light drawn from the global generator. With no lights there is
    // no show.
    void PlayParticles();
    // Light one wall's lamps in order; each ends after the wait that follows the last lamp.
    engine::tasks::Task<> PlayParticleLeft(std::shared_ptr<engine::render::Material> material);
    engine::tasks::Task<> PlayParticleRight(std::shared_ptr<engine::render::Material> material);

private:
    engine::tasks::Task<> PlayWall(std::vector<engine::Handle<Objects::SideLamp>> lamps,
                                   std::shared_ptr<engine::render::Material> material);
};

}  // namespace kv::quill::gametemplate::level
