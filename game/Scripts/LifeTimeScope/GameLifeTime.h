#pragma once
#include "engine/core/Component.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/LifeTime/AbsLifeTimeScope.h"

namespace kv::quill::gametemplate::LifeTimeScope {

// The game's composition root: the scene's one scope component. It registers every service, scene
// component, spawner, broker, presenter and view factory of the game; registration order is
// initialisation order, and so the order in which handlers of one message run.
class GameLifeTime final : public engine::ComponentT<GameLifeTime, corekit::extensions::AbsLifeTimeScope> {
public:
    GameLifeTime() = default;

protected:
    void Configure(engine::di::ContainerBuilder& builder) override;
};

}  // namespace kv::quill::gametemplate::LifeTimeScope
