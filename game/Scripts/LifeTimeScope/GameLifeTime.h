#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/LifeTime/AbsLifeTimeScope.h"
#include "game/Scene/GameScene.h"

namespace kv::quill::gametemplate::LifeTimeScope {

// The game's composition root: the scene's one scope component. It registers every service, scene
// component, spawner, broker, presenter and view factory of the game; registration order is
// initialisation order, and so the order in which handlers of one message run.
class GameLifeTime final : public engine::ComponentT<GameLifeTime, corekit::extensions::AbsLifeTimeScope> {
public:
    GameLifeTime() = default;
    explicit GameLifeTime(game::scene::GameSceneRefs refs) : refs_(std::move(refs)), hasScene_(true) {}

    // The names of the scene references that are not set.
    std::vector<std::string> MissingSceneReferences() const;

protected:
    void Configure(engine::di::ContainerBuilder& builder) override;

private:
    void RegisterScene(engine::di::ContainerBuilder& builder);

    game::scene::GameSceneRefs refs_;
    bool hasScene_ = false;
};

}  // namespace kv::quill::gametemplate::LifeTimeScope
