#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/Scripts/LevelEditor/EditorBallButton.h"
#include "game/Scripts/LevelEditor/EditorColorButton.h"
#include "game/Scripts/LevelEditor/EditorLevelFiles.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Models/WrapperLevelData.h"

namespace kv::quill::gametemplate::levelEditor {

// The level editor's screen: a grid of places in the board's staggered pattern, painted from a palette,
// and the level files of the data folder loaded and saved in the game's format. Everything happens in
// the click handlers of its buttons; every command says in the status line how it went, and a command
// refused on a bad input changes nothing. Save writes what the designer made, sizes as typed and ids as
// painted; when the game would pass the file over or play it badly (no coloured place, a colour the
// palette lacks, a grid that does not match its list, a width the stage has no platform for, a level
// number the game's lookup never reads), the status line says so.
class LevelEditor final : public engine::ComponentT<LevelEditor> {
public:
    // Set in the scene.
    engine::Handle<engine::ui::RectTransform> LevelItemRoot;      // parent of the places; pivot bottom-left
    engine::Handle<engine::ui::Button> LevelItemTemplateButton;  // template of one place
    std::vector<engine::Handle<EditorColorButton>> EditorColorButtons;
    // The places of the current grid, row by row (row x columns + column); the editor fills it.
    std::vector<engine::Handle<EditorBallButton>> EditorBallButtons;
    engine::Handle<engine::ui::Button> CreateLevelButton, SaveLevelButton, LoadLevelButton, ClearLevelButton;
    engine::Handle<engine::ui::InputField> levelInputField, ColumnInputField, RowInputField, BallCountInputField;
    engine::Handle<engine::ui::Text> StatusText;
    // What a place shows for a colour id that no palette entry paints; the id itself is kept.
    engine::render::Color UnknownColor{1.0f, 0.0f, 1.0f, 1.0f};

    // The record of level levelID's file when the editor can lay it out, or none.
    std::optional<game::WrapperLevelData> GetLevelData(int levelID) const;
    // Writes a record as the level file of that number and returns its path; throws when the number is
    // negative or the write fails (the old file is then left as it was).
    template <class T>
    std::filesystem::path SaveData(int fileName, const T& gameLevels) const {
        const EditorLevelFiles files = Files();
        engine::Log::Info("Save path = " + files.PathOf(fileName).string());
        return files.Write(fileName, gameLevels);
    }

    // The last command's outcome, as the status line shows it.
    const std::string& status() const { return _status; }

    // Levels to a round of the game's lookup, which decides the files it reads (1 to TotalLevel + 5); the
    // game's first-start 52 unless the player's store says otherwise.
    void SetTotalLevel(int totalLevel) { _totalLevel = totalLevel; }

protected:
    void Start() override;

private:
    void OnClickColorButtonsHandler(int colorId, int indexId);
    void OnClickBallButtonsHandler(EditorBallButton& ball);

    void CreateLevel();
    void CreateLevelWithJson(int column, int row, const std::vector<int>& ballDataList);
    void ClearLevel();
    void LoadLevel();
    void SaveLevel();

    // Lays out column x row places, coloured from ids when given, else empty.
    void LayOut(int column, int row, const std::vector<int>* ids);
    // Unsubscribes and destroys every place; the inputs stay.
    void RemovePlaces();
    // Scales the grid root down until a grid of that size fits its rect.
    void FitGrid(int column, int row) const;
    engine::ui::RectTransform* InstantiateEditorBallButtons();
    // The colour a place with this id shows: the template's for -1, the palette's, or UnknownColor.
    engine::render::Color ColorOfId(int colorId) const;
    engine::render::Color EmptyColor() const;

    // The number in a field from lowest to highest, or none with the reason in the status line: not a
    // whole number, or out of that range (a number too long for an int included).
    std::optional<int> ReadNumber(const engine::Handle<engine::ui::InputField>& field, const char* name,
                                  const char* command, int lowest, int highest);
    // A grid side: any whole number for Save, which writes it as typed; at most EditorLevelFiles::kMaxSide
    // for Create, which lays out that many places (0 or fewer make none).
    std::optional<int> ReadSide(const engine::Handle<engine::ui::InputField>& field, const char* name,
                                const char* command);
    std::optional<int> GetColum(const char* command) { return ReadSide(ColumnInputField, "Columns", command); }
    std::optional<int> GetRow(const char* command) { return ReadSide(RowInputField, "Rows", command); }
    // The moves of a level: at least 1, since a level of no moves cannot be won.
    std::optional<int> GetBallCount(const char* command);
    // What the game will make of a saved record, in one line; none when it plays it as it is.
    std::optional<std::string> GameWarning(int level, const game::WrapperLevelData& record) const;
    // A level number, 0 or more.
    std::optional<int> GetLevel(const char* command);
    // How many colour ids the palette paints (one past the largest).
    int PaletteColourCount() const;

    EditorLevelFiles Files() const;
    int FileNumberOf(int levelID) const;
    EditorLevelFiles::ReadResult ReadLevelData(int levelID) const;
    void SetStatus(std::string message);

    int _selectedColorId = 0;
    int _selectedCurrentIndex = 0;
    float _offsetX = 45.0f;
    float _offsetZ = 45.0f;
    float _placeSize = 113.0f;
    int jsonSize = 1;
    int _totalLevel = game::GameModel::kTotalLevelFirstStart;
    std::vector<engine::ui::UiEvent<EditorBallButton&>::ListenerId> _ballSubscriptions;
    std::string _status;
};

}  // namespace kv::quill::gametemplate::levelEditor
