#include "framework/Core/Managers/BaseSubscribable.h"

namespace kv::quill::corekit::core::managers {

void BaseSubscribable::Initialize() {
    _bagBuilder = std::make_unique<engine::messaging::DisposableBagBuilder>();
    try {
        Init();
        Subscriptions();
    } catch (...) {
        // Half a set-up must not keep listening: end what was subscribed before the failure.
        _bagBuilder->DisposeAll();
        throw;
    }
    _subscription = _bagBuilder->Build();
}

void BaseSubscribable::Dispose() {
    *disposed_ = true;
    if (_subscription) _subscription->Dispose();
}

}  // namespace kv::quill::corekit::core::managers
