// The game's entry point. Until the scene and the window are wired, it starts the game's scope headless,
// runs a few frames and ends cleanly.
//   quill_game [--prefs PATH] [--frames N]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "game/Scripts/LifeTimeScope/GameLifeTime.h"

int main(int argc, char** argv) {
    std::string prefsPath;
    int frames = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--prefs" && i + 1 < argc) {
            prefsPath = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--prefs PATH] [--frames N]\n", argv[0]);
            return 2;
        }
    }

    using namespace kv;
    engine::Scene scene;
    engine::InstallRuntimeSystems(scene);
    auto prefs = std::make_shared<engine::prefs::SqlitePlayerPrefs>(engine::prefs::SqlitePlayerPrefs::DefaultPath(prefsPath));
    scene.services().ProvideAs<engine::prefs::SqlitePlayerPrefs, engine::prefs::IPlayerPrefs>(prefs);
    scene.CreateObject("GameLifeTime").AddComponent<quill::gametemplate::LifeTimeScope::GameLifeTime>();
    for (int i = 0; i < frames; ++i) scene.Frame(engine::kTicksPerSecond / 60);
    scene.Shutdown();
    std::puts("quill: the game's scope started and ended cleanly (the window comes with the scene)");
    return 0;
}
