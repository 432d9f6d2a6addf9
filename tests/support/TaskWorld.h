#pragma once
#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tasks/TaskScheduler.h"

namespace kv::testing {

// A headless scene with the runtime systems, stepped in frames of 0.1 s real time, counting frames.
struct TaskWorld {
    static constexpr std::int64_t kFrame = engine::kTicksPerSecond / 10;
    engine::Scene scene;
    engine::tasks::TaskScheduler* scheduler;
    int frame = 0;

    TaskWorld() {
        engine::InstallRuntimeSystems(scene);
        scheduler = scene.GetSystem<engine::tasks::TaskScheduler>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scene.Frame(kFrame);
        }
    }
};

}  // namespace kv::testing
