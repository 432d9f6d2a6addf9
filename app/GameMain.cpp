// The game in a desktop window.
//   quill_game [--prefs PATH] [--analytics PATH] [--data DIR] [--frames N] [--seconds S] [--screenshot PNG]
#include <cstdio>
#include <string>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Scene.h"
#include "game/Scene/GamePlatform.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/LifeTimeScope/GameLifeTime.h"

int main(int argc, char** argv) {
    using namespace kv;
    return engine::backend::sdl::SdlApp::Main(argc, argv, [](engine::Scene& scene, engine::backend::sdl::SdlApp& app) {
        std::string prefs, analytics;
        const auto& rest = app.options().rest;
        for (size_t i = 0; i + 1 < rest.size(); i += 2) {
            if (rest[i] == "--prefs") prefs = rest[i + 1];
            else if (rest[i] == "--analytics") analytics = rest[i + 1];
            else if (rest[i] == "--data") scene.app().SetDataPath(rest[i + 1]);
            else std::fprintf(stderr, "unknown option %s\n", rest[i].c_str());
        }
        quill::game::scene::GamePlatform::Provide(scene, prefs, analytics, app.haptics());
        auto refs = quill::game::scene::GameScene::Build(scene, scene.app().dataPath());
        scene.CreateObject("GameLifeTime").AddComponent<quill::gametemplate::LifeTimeScope::GameLifeTime>(std::move(refs));
    });
}
