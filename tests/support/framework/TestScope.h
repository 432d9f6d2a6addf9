/*
 * Lets a test add registrations to the framework scope through a callback given at construction.
 * ScopeWorld::Build passes it to AddComponent, which builds the container at once, so the callback
 * must be complete by then.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/messaging/MessageBrokerOptions.h"
#include "framework/LifeTime/AbsLifeTimeScope.h"

namespace kv::testing {

// The framework's scope with the test's registrations after the base ones.
class TestScope final : public engine::ComponentT<TestScope, quill::corekit::extensions::AbsLifeTimeScope> {
public:
    using Options = std::shared_ptr<engine::messaging::MessageBrokerOptions>;
    using Extra = std::function<void(engine::di::ContainerBuilder&, const Options&)>;
    explicit TestScope(Extra extra = {}) : extra_(std::move(extra)) {}
    TestScope(const TestScope&) = default;

    const Options& relay() const { return RelayOptions(); }

protected:
    void Configure(engine::di::ContainerBuilder& builder) override {
        AbsLifeTimeScope::Configure(builder);
        // The default callback is empty, and calling an empty std::function throws, so it is
        // skipped.
        if (extra_) extra_(builder, RelayOptions());
    }

private:
    Extra extra_;
};

}  // namespace kv::testing
