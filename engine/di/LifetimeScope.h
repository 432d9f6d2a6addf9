#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace kv::engine::di {

// The scene's composition root as a component: Configure registers, Awake builds the container
// (components injected, then Initialize), the first Start launches the async start-ups, and
// OnDestroy ends the scope (token cancelled, objects disposed newest first).
class LifetimeScope : public Component {
public:
    Container* container() const { return container_.get(); }
    // Builds now instead of on Awake (tests and tools). Does nothing the second time.
    void Build();
    void DisposeScope();

protected:
    LifetimeScope() = default;
    LifetimeScope(const LifetimeScope&) : Component() {}
    virtual void Configure(ContainerBuilder& builder) = 0;
    // Scene, Time, Application, the frame-loop systems (tasks, tweens, physics, touch) and the scene's
    // platform services, registered before Configure.
    void RegisterEngineServices(ContainerBuilder& builder);

    void Awake() override { Build(); }
    void Start() override;
    void OnDestroy() override { DisposeScope(); }

private:
    std::unique_ptr<Container> container_;
    bool started_ = false;
};

}  // namespace kv::engine::di
