#pragma once
#include <functional>
#include <memory>

#include "framework/Spawner/SpawnPoolCore.h"

namespace kv::quill::corekit::spawner {

// Pools of scene items over a spawn function: pre-warmed with hidden items, the first hidden item in list
// order is handed out again, the pool grows on demand (or returns none when it may not), and an explicit
// dispose destroys every item it still lists. Two forms: <Transform, Data, Item> spawns under a pool
// target; <Model, Item> spawns with no parent.
template <class... Ts>
class BaseSpawnPool;

template <class TTransform, class TItemData, class TItem>
class BaseSpawnPool<TTransform, TItemData, TItem> : public SpawnPoolCore<TItem, TItemData> {
    using Core = SpawnPoolCore<TItem, TItemData>;

public:
    using SpawnFunc = std::function<TItem*(TTransform, TItemData)>;

    BaseSpawnPool(SpawnFunc spawnFunc, int poolSize, TTransform poolTarget, bool willGrow)
        : BaseSpawnPool(std::make_shared<const SpawnFunc>(std::move(spawnFunc)), poolSize, poolTarget, willGrow) {}
    // Shares the caller's spawn function instead of copying it: a board makes one small pool per slot.
    BaseSpawnPool(std::shared_ptr<const SpawnFunc> spawnFunc, int poolSize, TTransform poolTarget, bool willGrow)
        : Core(poolSize, willGrow), _spawnFunc(std::move(spawnFunc)), _poolTarget(poolTarget) {
        for (int i = 0; i < poolSize; ++i) Core::AddHidden(Core::Require((*_spawnFunc)(_poolTarget, TItemData{})));
    }

    // The first hidden item rebound to data and shown; a new one (bound by the spawn and again here) when
    // none is free and the pool may grow; nullptr when it may not.
    TItem* GetItem(TItemData data) {
        if (TItem* free = Core::TakeFree(data)) return free;
        if (!Core::MayGrow()) return nullptr;
        return Core::Shown(Core::Require((*_spawnFunc)(_poolTarget, data)), data);
    }

    // GetItem for each of `data` in turn, handing every item to `taken` (data, item) as it comes, with one
    // walk over the list: for callers whose rebinding and `taken` hide no item of this pool, for whom it
    // gives what the separate calls would.
    template <class Range, class Taken>
    void GetItems(const Range& data, Taken&& taken) {
        std::size_t from = 0;
        for (const auto& d : data) {
            TItem* item = Core::TakeFree(d, from);
            if (!item && Core::MayGrow()) item = Core::Shown(Core::Require((*_spawnFunc)(_poolTarget, d)), d);
            taken(d, item);
        }
    }

private:
    std::shared_ptr<const SpawnFunc> _spawnFunc;
    TTransform _poolTarget;
};

template <class TItemModel, class TItem>
class BaseSpawnPool<TItemModel, TItem> : public SpawnPoolCore<TItem, TItemModel> {
    using Core = SpawnPoolCore<TItem, TItemModel>;

public:
    using SpawnFunc = std::function<TItem*(TItemModel)>;

    BaseSpawnPool(SpawnFunc spawnFunc, int poolSize, bool willGrow)
        : Core(poolSize, willGrow), _spawnFunc(std::move(spawnFunc)) {
        for (int i = 0; i < poolSize; ++i) Core::AddHidden(Core::Require(_spawnFunc(TItemModel{})));
    }

    // As the three-part form, but a grown item is spawned without its data and bound once.
    TItem* GetItem(TItemModel data) {
        if (TItem* free = Core::TakeFree(data)) return free;
        if (!Core::MayGrow()) return nullptr;
        return Core::Shown(Core::Require(_spawnFunc(TItemModel{})), data);
    }

private:
    SpawnFunc _spawnFunc;
};

}  // namespace kv::quill::corekit::spawner
