#pragma once
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/LevelEditor/LevelEditor.h"

namespace kv::quill::gametemplate::levelEditor {

// Makes the editor's screen in a scene: a landscape canvas with the level, column, row and move fields,
// the Create, Clear, Load and Save buttons, a palette of the game's colours with an eraser last, the
// grid area with its place template, and the status line, all wired to a LevelEditor. The editor's own
// set-up runs on the scene's first frame.
class LevelEditorScreen {
public:
    // The canvas's reference size, in canvas units.
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 800.0f;
    // A place is 113 units wide, as the game's editor always made them; drawn at this scale it spans one
    // step of the grid (45 units), so the places tile the grid instead of hiding one another.
    static constexpr float kPlaceScale = 45.0f / 113.0f;
    // The colour of an empty place, and of the eraser.
    static constexpr engine::render::Color kEmptyColor{0.80f, 0.82f, 0.86f, 1.0f};

    LevelEditorScreen() = delete;

    static LevelEditor& Build(engine::Scene& scene, const Config::AllMaterialWrapper& materials);
    // The levels to a round of the player's game, read from its preferences file at `prefsPath` without
    // making, locking or writing it (the game may be running); the first-start value when the file holds
    // none.
    static int PlayersTotalLevel(const std::filesystem::path& prefsPath);
};

}  // namespace kv::quill::gametemplate::levelEditor
