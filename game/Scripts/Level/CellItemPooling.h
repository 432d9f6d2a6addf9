#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "framework/Spawner/BaseSpawnPool.h"
#include "game/Scripts/Level/CellItem.h"
#include "game/Scripts/Level/CellItemModel.h"

namespace kv::quill::gametemplate::level {

// A slot's own pool for its one piece, made under the slot's transform.
class CellItemPooling final
    : public corekit::spawner::BaseSpawnPool<engine::Transform*, std::shared_ptr<CellItemModel>, CellItem> {
public:
    CellItemPooling(std::shared_ptr<const SpawnFunc> spawnFunc, int poolSize, engine::Transform* poolTarget, bool willGrow)
        : BaseSpawnPool(std::move(spawnFunc), poolSize, poolTarget, willGrow) {}
};

}  // namespace kv::quill::gametemplate::level
