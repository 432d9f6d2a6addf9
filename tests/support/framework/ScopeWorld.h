#pragma once
#include <memory>

#include "engine/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/framework/TestScope.h"

namespace kv::testing {

// A headless scene with the runtime systems, stepped in frames of 0.1 s.
struct ScopeWorld {
    static constexpr std::int64_t kFrame = engine::kTicksPerSecond / 10;
    engine::Scene scene;
    engine::GameObject* scopeObject = nullptr;
    TestScope* scope = nullptr;

    ScopeWorld() : logWasEnabled_(engine::Log::Enabled()) { engine::InstallRuntimeSystems(scene); }
    ~ScopeWorld() {
        scene.Shutdown();
        engine::Log::SetEnabled(logWasEnabled_);  // the scope switches the logger off
    }
    ScopeWorld(const ScopeWorld&) = delete;
    ScopeWorld& operator=(const ScopeWorld&) = delete;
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

private:
    bool logWasEnabled_;
};

}  // namespace kv::testing
