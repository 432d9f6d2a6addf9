// The game in a desktop window; `quill_game --help` lists the options.
#include <string>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "game/Scene/GamePlatform.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/LifeTimeScope/GameLifeTime.h"

// Hands SdlApp::Main two extra options and two callbacks: the first fills the scene, the second
// checks the data folder, given or default, for something to play. Filling runs in order: platform
// services, the built scene, then the GameLifeTime component that takes over the references Build
// returned.
int main(int argc, char** argv) {
    using namespace kv;
    using engine::backend::sdl::SdlApp;
    // These names are looked up again by the same spelling in the first callback, so rename them
    // in both places.
    const std::vector<engine::backend::sdl::SdlAppOptions::Option> options = {
        {"--prefs", "PATH", "the player's preferences file instead of the one in the user's data folder"},
        {"--analytics", "PATH", "where the analytics lines are appended"},
    };
    return SdlApp::Main(argc, argv, options, [](engine::Scene& scene, SdlApp& app) {
        const auto& given = app.options().values;
        // An option not given yields an empty string: with only --analytics, Provide gets "" as
        // its preferences path.
        auto value = [&](const char* name) {
            const auto it = given.find(name);
            return it == given.end() ? std::string() : it->second;
        };
        quill::game::scene::GamePlatform::Provide(scene, value("--prefs"), value("--analytics"), app.haptics());
        auto refs = quill::game::scene::GameScene::Build(scene, scene.app().dataPath());
        // The move empties refs, so read anything else needed from it before this line.
        scene.CreateObject("GameLifeTime").AddComponent<quill::gametemplate::LifeTimeScope::GameLifeTime>(std::move(refs));
    }, [](const engine::backend::sdl::SdlAppOptions& o) {
        // Without a level file there is nothing to play; the editor, which makes them, still opens.
        return quill::game::scene::GameScene::Unplayable(o.data.value_or(engine::Application::DefaultDataPath()));
    });
}
