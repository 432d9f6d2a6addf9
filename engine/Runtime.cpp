#include "engine/Runtime.h"

#include <memory>

#include "engine/input/TouchManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/UiPointerRouter.h"
#include "engine/ui/UiPressFilter.h"

namespace kv::engine {

void InstallRuntimeSystems(Scene& scene) {
    if (!scene.GetSystem<tasks::TaskScheduler>()) scene.AddSystem(std::make_shared<tasks::TaskScheduler>(scene.time()));
    // Tweens run after the scheduler: a routine a delay resumes sees the tweens as they were last frame.
    if (!scene.GetSystem<tween::TweenManager>())
        scene.AddSystem(std::make_shared<tween::TweenManager>(scene.time(), *scene.GetSystem<tasks::TaskScheduler>()));
    if (!scene.GetSystem<physics::PhysicsWorld>()) scene.AddSystem(std::make_shared<physics::PhysicsWorld>());
    if (!scene.GetSystem<input::TouchManager>()) {
        // A press on the UI belongs to the UI: the world never hears of it.
        auto touch = std::make_shared<input::TouchManager>();
        touch->SetUiPressFilter(std::make_shared<ui::UiPressFilter>(scene));
        scene.AddSystem(std::move(touch));
    }
    // Before any canvas wakes, so the UI never has to walk the scene to find one.
    if (!scene.GetSystem<ui::CanvasRegistry>()) scene.AddSystem(std::make_shared<ui::CanvasRegistry>());
    render::RenderSystem::Install(scene);
    ui::UiPointerRouter::Install(scene);
}

}  // namespace kv::engine
