#pragma once
#include "engine/core/Disposable.h"

namespace kv::quill::corekit::spawner {

// A poolable scene item bound to a model. Hiding must switch off the item's own scene object, since the
// pools look at exactly that flag to find free items; ReInitialize must give the same state when repeated.
template <class TModel>
class ISpawnItem : public engine::IDisposable {
public:
    virtual TModel ItemModel() const = 0;
    virtual void SetItemModel(TModel model) = 0;
    virtual void SetActive(bool isActive) = 0;
    virtual void ReInitialize(TModel itemModel) = 0;
};

}  // namespace kv::quill::corekit::spawner
