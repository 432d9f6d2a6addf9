#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "framework/Spawner/BaseSpawnPool.h"
#include "game/Scripts/Level/ContainerItem.h"
#include "game/Scripts/Level/ContainerItemModel.h"

namespace kv::quill::gametemplate::level {

// The slot objects of one board, made hidden under the stage root when the board is built.
class ContainerItemPooling final
    : public corekit::spawner::BaseSpawnPool<engine::Transform*, std::shared_ptr<ContainerItemModel>, ContainerItem> {
public:
    ContainerItemPooling(std::shared_ptr<const SpawnFunc> spawnFunc, int poolSize, engine::Transform* poolTarget, bool willGrow)
        : BaseSpawnPool(std::move(spawnFunc), poolSize, poolTarget, willGrow) {}
};

}  // namespace kv::quill::gametemplate::level
