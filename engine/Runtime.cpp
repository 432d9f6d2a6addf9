#include "engine/Runtime.h"

#include <memory>

#include "engine/render/RenderSystem.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/ui/UiPointerRouter.h"

namespace kv::engine {

void InstallRuntimeSystems(Scene& scene) {
    if (!scene.GetSystem<tasks::TaskScheduler>()) scene.AddSystem(std::make_shared<tasks::TaskScheduler>(scene.time()));
    render::RenderSystem::Install(scene);
    ui::UiPointerRouter::Install(scene);
}

}  // namespace kv::engine
