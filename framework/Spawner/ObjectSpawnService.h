#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/IObjectResolver.h"

namespace kv::quill::corekit::spawner {

// Makes scene items from their templates, injected through the container or not, and binds each to its
// model (or hides it when there is none). Returns nullptr when the template lacks the item component.
class ObjectSpawnService {
public:
    void Construct(engine::di::IObjectResolver& resolver) { resolver_ = &resolver; }

    // A copy of item's object under parent (keeping the template's placement), bound to data,
    // or hidden when there is no data.
    template <class TItem, class TData>
    TItem* Spawn(const TItem& item, const TData& data, engine::Transform* parent, bool isInjectable) {
        engine::GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
        engine::GameObject& copy = isInjectable && resolver_
                                       ? resolver_->Instantiate(item.gameObject(), parentObject)
                                       : item.scene().Instantiate(item.gameObject(), parentObject);
        TItem* spawned = copy.template GetComponent<TItem>();
        if (!spawned) return nullptr;
        if (data)
            spawned->ReInitialize(data);  // keeps the template's active state
        else
            spawned->SetActive(false);
        return spawned;
    }
    template <class TItem, class TData>
    TItem* Spawn(const TItem& item, const TData& data, bool isInjectable) {
        return Spawn(item, data, nullptr, isInjectable);
    }

private:
    engine::di::IObjectResolver* resolver_ = nullptr;
};

}  // namespace kv::quill::corekit::spawner
