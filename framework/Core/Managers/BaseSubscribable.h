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
    ~BaseSubscribable() override = default;
    void Initialize() final;
    void Dispose() final;

protected:
    BaseSubscribable() = default;
    virtual void Init() {}
    virtual void Subscriptions() {}
    bool IsDisposed() const { return disposed_; }

    engine::Disposable _subscription;
    std::unique_ptr<engine::messaging::DisposableBagBuilder> _bagBuilder;

private:
    bool disposed_ = false;
};

}  // namespace kv::quill::corekit::core::managers
