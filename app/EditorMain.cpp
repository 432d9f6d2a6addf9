// The level editor: a window with the grid, the palette of the game's colours and the level files of a
// data folder, read and written in the game's format; `quill_editor --help` lists the options.
// Level files live in DIR/LevelDatas, DIR being --data or else the game's own data folder (beside the
// program, the repository's assets/ from a build tree), so run from a build to edit the levels it ships.
#include <exception>
#include <string>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "game/Scene/ColorMaterials.h"
#include "game/Scripts/LevelEditor/LevelEditorScreen.h"

int main(int argc, char** argv) {
    using kv::engine::Log;
    using kv::engine::backend::sdl::SdlApp;
    using kv::engine::backend::sdl::SdlAppOptions;
    using kv::quill::gametemplate::levelEditor::LevelEditorScreen;
    SdlAppOptions options;
    if (auto stop = SdlApp::ParseCommandLine(argc, argv, {}, options)) return *stop;
    options.window.title = "Quill level editor";
    options.window.width = static_cast<int>(LevelEditorScreen::kWidth);
    options.window.height = static_cast<int>(LevelEditorScreen::kHeight);
    try {
        SdlApp app(std::move(options));
        kv::engine::Scene scene;
        app.Attach(scene);
        auto& editor = LevelEditorScreen::Build(scene, kv::quill::game::scene::ColorMaterials::Make());
        // Save says which level numbers the player's game never reads, by the player's own round.
        editor.SetTotalLevel(LevelEditorScreen::PlayersTotalLevel(kv::engine::prefs::SqlitePlayerPrefs::DefaultPath()));
        return app.Run(scene);
    } catch (const std::exception& e) {
        Log::Always(std::string("the editor stops: ") + e.what());
        return 1;
    }
}
