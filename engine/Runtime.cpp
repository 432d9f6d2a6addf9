#include "engine/Runtime.h"

#include <memory>

#include "engine/tasks/TaskScheduler.h"

namespace kv::engine {

void InstallRuntimeSystems(Scene& scene) {
    if (!scene.GetSystem<tasks::TaskScheduler>()) scene.AddSystem(std::make_shared<tasks::TaskScheduler>(scene.time()));
}

}  // namespace kv::engine
