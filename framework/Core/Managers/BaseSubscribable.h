#pragma once
#include <memory>

#include "engine/core/Disposable.h"
#include "engine/di/Contracts.h"
#include "engine/messaging/DisposableBag.h"

namespace kv::quill::corekit::core::managers {

// Base of every plain service and presenter that listens to messages: Initialize runs Init, then
// Subscriptions, and seals the subscriptions added to the bag; Dispose ends them all.
class BaseSubscribable : public engine::di::IInitializable, public engine::IDisposable {
public:
    ~BaseSubscribable() override { *disposed_ = true; }
    void Initialize() final;
    void Dispose() final;

protected:
    BaseSubscribable() = default;
    virtual void Init() {}
    virtual void Subscriptions() {}
    bool IsDisposed() const { return *disposed_; }
    // The same answer, readable after this object is gone: a routine that outlives its service keeps
    // this instead of asking `this`. True once disposed or destroyed.
    std::shared_ptr<const bool> DisposedFlag() const { return disposed_; }

    engine::Disposable _subscription;
    std::unique_ptr<engine::messaging::DisposableBagBuilder> _bagBuilder;

private:
    std::shared_ptr<bool> disposed_ = std::make_shared<bool>(false);
};

}  // namespace kv::quill::corekit::core::managers
