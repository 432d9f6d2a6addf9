#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Disposable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/Scene.h"

namespace kv::quill::corekit::spawner {

// What both pool forms share: the listed items, reuse of the first hidden one, hide-all, remove-all and
// the one-time dispose. Items destroyed elsewhere are skipped, never touched.
template <class TItem, class TData>
class SpawnPoolCore : public engine::IDisposable {
public:
    // A board makes one small pool per slot: the pools and their lists come from the block pool.
    using ItemList = std::vector<engine::Handle<TItem>, engine::PoolAllocator<engine::Handle<TItem>>>;
    static void* operator new(std::size_t bytes) { return engine::BlockPool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { engine::BlockPool::Release(block, bytes); }

    ~SpawnPoolCore() override {
        engine::Log::Info("in the destructor");
        Dispose(false);
    }
    SpawnPoolCore(const SpawnPoolCore&) = delete;
    SpawnPoolCore& operator=(const SpawnPoolCore&) = delete;

    // Frees every item by switching its object off directly (the items' own SetActive is not called).
    void HideAllObjects() {
        for (auto& h : _pooledItems)
            if (Alive(h)) h->gameObject().SetActive(false);
    }

    // Destroys every listed item that still exists; items destroyed elsewhere stay listed.
    void RemoveAllObjects() {
        // One pass: the living leave the list in order, the rest keep their places (a big board used to
        // pay a search and an erase per item).
        ItemList alive;
        alive.reserve(_pooledItems.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _pooledItems.size(); ++i) {
            if (Alive(_pooledItems[i]))
                alive.push_back(std::move(_pooledItems[i]));
            else if (kept++ != i)
                _pooledItems[kept - 1] = std::move(_pooledItems[i]);
        }
        _pooledItems.resize(kept);
        for (auto& h : alive) h->scene().Destroy(h->gameObject());
    }

    void Dispose() final { Dispose(true); }
    // Explicit: destroys the items. From the destructor: only marks the pool, never touching the scene.
    void Dispose(bool explicitCall) {
        if (_alreadyDisposed) return;
        if (explicitCall) {
            engine::Log::Info("Not in the destructor");
            RemoveAllObjects();
        }
        _alreadyDisposed = true;
    }

    const ItemList& items() const { return _pooledItems; }

protected:
    SpawnPoolCore(int poolSize, bool willGrow) : _poolSize(poolSize), _willGrow(willGrow) {
        if (poolSize > 0) _pooledItems.reserve(static_cast<std::size_t>(poolSize));
    }

    static TItem* Require(TItem* item) {
        if (!item) throw std::runtime_error("spawn function returned no item");
        return item;
    }
    // The first hidden item in list order, rebound and shown; nullptr when every item is in use.
    TItem* TakeFree(const TData& data) {
        std::size_t from = 0;
        return TakeFree(data, from);
    }
    // The same, looking from list place `from` on and leaving `from` just past the item taken.
    TItem* TakeFree(const TData& data, std::size_t& from) {
        for (; from < _pooledItems.size(); ++from) {
            TItem* item = _pooledItems[from].get();
            if (!item || item->gameObject().IsDestroyPending() || item->gameObject().activeSelf()) continue;
            ++from;
            item->ReInitialize(data);
            item->SetActive(true);
            return item;
        }
        return nullptr;
    }
    // A pool that may not grow stops at its size, counting listed items, not items in use.
    bool MayGrow() const { return _willGrow || static_cast<int>(_pooledItems.size()) < _poolSize; }
    TItem* Shown(TItem* item, const TData& data) {
        item->ReInitialize(data);
        item->SetActive(true);
        _pooledItems.emplace_back(item);
        return item;
    }
    void AddHidden(TItem* item) {
        item->SetActive(false);
        _pooledItems.emplace_back(item);
    }

    int _poolSize;
    bool _willGrow;

private:
    static bool Alive(const engine::Handle<TItem>& h) {
        return h.get() != nullptr && !h->gameObject().IsDestroyPending();
    }
    ItemList _pooledItems;
    bool _alreadyDisposed = false;
};

}  // namespace kv::quill::corekit::spawner
