// The level editor: a window with the grid, the palette of the game's colours and the level files of a
// data folder, read and written in the game's format.
//   quill_editor [--data DIR] [--frames N] [--seconds S] [--screenshot PATH]
// Level files live in DIR/LevelDatas; DIR defaults to the packaged data folder (QUILL_DATA_DIR, else
// ./assets), so run from the repository to edit the levels it ships.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/Scene/ColorMaterials.h"
#include "game/Scripts/LevelEditor/LevelEditorScreen.h"

namespace {

using kv::engine::Log;
using kv::engine::backend::sdl::SdlApp;
using kv::engine::backend::sdl::SdlAppOptions;
using kv::quill::gametemplate::levelEditor::LevelEditorScreen;

struct EditorOptions {
    SdlAppOptions app;
    std::string dataFolder;  // empty: the packaged one
};

EditorOptions Parse(int argc, const char* const* argv) {
    EditorOptions options{SdlAppOptions::Parse(argc, argv), {}};
    const auto& rest = options.app.rest;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--data" && i + 1 < rest.size() && !rest[i + 1].empty()) {
            options.dataFolder = rest[++i];
            continue;
        }
        throw std::invalid_argument(rest[i] == "--data" ? "--data needs a folder" : "unknown option " + rest[i]);
    }
    options.app.window.title = "Quill level editor";
    options.app.window.width = static_cast<int>(LevelEditorScreen::kWidth);
    options.app.window.height = static_cast<int>(LevelEditorScreen::kHeight);
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    EditorOptions options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& e) {
        Log::Always(std::string("command line: ") + e.what());
        std::fprintf(stderr, "usage: %s [--data DIR] [--frames N] [--seconds S] [--screenshot PATH]\n", argv[0]);
        return 2;
    }
    try {
        SdlApp app(std::move(options.app));
        kv::engine::Scene scene;
        app.Attach(scene);
        if (!options.dataFolder.empty()) scene.app().SetDataPath(options.dataFolder);
        LevelEditorScreen::Build(scene, kv::quill::game::scene::ColorMaterials::Make());
        return app.Run(scene);
    } catch (const std::exception& e) {
        Log::Always(std::string("the editor stops: ") + e.what());
        return 1;
    }
}
