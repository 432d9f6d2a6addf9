#pragma once
#include <functional>
#include <memory>

#include "engine/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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
        if (extra_) extra_(builder, RelayOptions());
    }

private:
    Extra extra_;
};

// A headless scene with the runtime systems, stepped in frames of 0.1 s.
struct ScopeWorld {
    static constexpr std::int64_t kFrame = engine::kTicksPerSecond / 10;
    engine::Scene scene;
    engine::GameObject* scopeObject = nullptr;
    TestScope* scope = nullptr;

    ScopeWorld() { engine::InstallRuntimeSystems(scene); }
    // Adds the scope; it builds at once (components injected, then every Initialize).
    TestScope& Build(TestScope::Extra extra) {
        scopeObject = &scene.CreateObject("scope");
        scope = &scopeObject->AddComponent<TestScope>(std::move(extra));
        return *scope;
    }
    engine::di::Container& container() { return *scope->container(); }
    template <class T>
    std::shared_ptr<T> Resolve() {
        return container().Resolve<T>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
    }
};

}  // namespace kv::testing
