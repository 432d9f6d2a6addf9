#include "engine/di/LifetimeScope.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/input/TouchManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace kv::engine::di {

void LifetimeScope::Build() {
    if (container_) return;
    ContainerBuilder builder;
    RegisterEngineServices(builder);
    // A scope that cannot even configure is a failed start-up: say so whatever the log switch says.
    if (!Guarded("configuring the scope", [&] { Configure(builder); })) return;
    container_ = std::make_unique<Container>(std::move(builder));
    container_->Initialize();
}

namespace {
// A frame-loop system of the scene, when it has one, as a non-owned instance.
template <class T>
void RegisterSystem(ContainerBuilder& builder, Scene& scene) {
    if (auto* system = scene.GetSystem<T>()) builder.RegisterInstance(std::shared_ptr<T>(std::shared_ptr<T>{}, system));
}
}  // namespace

void LifetimeScope::RegisterEngineServices(ContainerBuilder& builder) {
    // The engine's own services, not owned by the container.
    Scene& s = scene();
    builder.RegisterInstance(std::shared_ptr<Scene>(std::shared_ptr<Scene>{}, &s));
    builder.RegisterInstance(std::shared_ptr<Time>(std::shared_ptr<Time>{}, &s.time()));
    builder.RegisterInstance(std::shared_ptr<Application>(std::shared_ptr<Application>{}, &s.app()));
    RegisterSystem<tasks::TaskScheduler>(builder, s);
    RegisterSystem<tween::TweenManager>(builder, s);
    RegisterSystem<physics::PhysicsWorld>(builder, s);
    RegisterSystem<input::TouchManager>(builder, s);
    s.services().RegisterInto(builder);
}

void LifetimeScope::Start() {
    if (started_ || !container_) return;
    started_ = true;
    container_->StartAsyncStartables();
}

void LifetimeScope::DisposeScope() {
    if (container_) container_->Dispose();
}

}  // namespace kv::engine::di
