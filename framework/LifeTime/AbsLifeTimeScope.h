#pragma once
#include <memory>

#include "engine/di/LifetimeScope.h"
#include "engine/messaging/MessageBrokerOptions.h"

namespace kv::quill::corekit::extensions {

// What every scope of the framework registers first; keeps the broker options so that the derived
// scope registers its own brokers with the same object.
class AbsLifeTimeScope : public engine::di::LifetimeScope {
protected:
    AbsLifeTimeScope() = default;
    AbsLifeTimeScope(const AbsLifeTimeScope& other) : engine::di::LifetimeScope(other) {}

    void Configure(engine::di::ContainerBuilder& builder) override;
    const std::shared_ptr<engine::messaging::MessageBrokerOptions>& RelayOptions() const { return relayOptions_; }

private:
    void RegisterSelfPublishing(engine::di::ContainerBuilder& builder);
    std::shared_ptr<engine::messaging::MessageBrokerOptions> relayOptions_;
};

}  // namespace kv::quill::corekit::extensions
