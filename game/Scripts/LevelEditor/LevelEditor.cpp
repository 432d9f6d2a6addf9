/*
 * Lets a designer paint a grid of places and moves that grid to and from level records. Creating
 * and loading both drop the old places and lay out new ones through LayOut; saving walks the
 * places into a record, and clearing removes them. EditorBallButtons is the state these commands
 * share: it holds the places row by row, and saving relies on that order. A palette click only
 * stores the selected id and index, which later clicks on places apply. A command stops at the
 * first field it cannot use, and the reason goes out through SetStatus.
 */
#include "game/Scripts/LevelEditor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/Scripts/LevelEditor/WholeNumber.h"
#include "game/Scripts/Level/LevelContainer.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Models/LevelRecordCheck.h"

namespace kv::quill::gametemplate::levelEditor {

using engine::Handle;
using engine::render::Color;
using engine::ui::InputField;
using engine::ui::RectTransform;
using game::WrapperLevelData;

namespace {
std::string Grid(int column, int row) {
    return std::to_string(column) + " columns by " + std::to_string(row) + " rows";
}
}  // namespace

void LevelEditor::Start() {
    // The listeners capture this handle instead of the raw pointer, so a click that comes after
    // the editor is gone does nothing.
    Handle<LevelEditor> self(this);
    for (std::size_t k = 0; k < EditorColorButtons.size(); ++k) {
        EditorColorButton* entry = EditorColorButtons[k].get();
        if (!entry) continue;
        // An entry listed twice keeps its first position.
        const auto first = std::find(EditorColorButtons.begin(), EditorColorButtons.end(), EditorColorButtons[k]);
        // Skipping the repeat also keeps a second listener off the entry. For a list A, B, A the
        // pass with k = 2 finds A at 0 and moves on.
        if (static_cast<std::size_t>(first - EditorColorButtons.begin()) != k) continue;
        entry->SetIndexId(static_cast<int>(k));
        entry->onClickColorButtons.AddListener([self](int colorId, int indexId) {
            if (auto* me = self.get()) me->OnClickColorButtonsHandler(colorId, indexId);
        });
    }
    // The inner lambda copies self and command because it outlives Start, while the outer one is
    // used only here. A button the scene leaves unset is passed over.
    auto wire = [&](const Handle<engine::ui::Button>& button, void (LevelEditor::*command)()) {
        if (auto* b = button.get())
            b->onClick().AddListener([self, command] {
                if (auto* me = self.get()) (me->*command)();
            });
    };
    wire(CreateLevelButton, &LevelEditor::CreateLevel);
    wire(SaveLevelButton, &LevelEditor::SaveLevel);
    wire(LoadLevelButton, &LevelEditor::LoadLevel);
    wire(ClearLevelButton, &LevelEditor::ClearLevel);
    const auto& data = scene().app().dataPath();
    // With an error code these checks report failure as false instead of throwing. A folder that
    // does not exist yet is not treated as a problem.
    std::error_code ec;
    if (std::filesystem::exists(data, ec) && !std::filesystem::is_directory(data, ec))
        SetStatus("The data folder " + data.string() + " is not a folder: no level file can be loaded or saved");
    else
        SetStatus("Level files are read from and written to " + (data / "LevelDatas").string());
}

void LevelEditor::OnClickColorButtonsHandler(int colorId, int indexId) {
    _selectedColorId = colorId;
    _selectedCurrentIndex = indexId;
    SetStatus(colorId == -1 ? std::string("Painting empty places") : "Painting colour " + std::to_string(colorId));
}

void LevelEditor::OnClickBallButtonsHandler(EditorBallButton& ball) {
    // The handle is tested last, after the index is known to be in range. When any part fails, the
    // colour is looked up from the id instead.
    const bool inPalette = _selectedCurrentIndex >= 0 &&
                           _selectedCurrentIndex < static_cast<int>(EditorColorButtons.size()) &&
                           EditorColorButtons[static_cast<std::size_t>(_selectedCurrentIndex)];
    const Color color = inPalette ? EditorColorButtons[static_cast<std::size_t>(_selectedCurrentIndex)]->GetColor()
                                  : ColorOfId(_selectedColorId);
    // Both must change together: the id is what SaveLevel writes, the colour is only what the
    // designer sees.
    ball.SetColorId(_selectedColorId);
    ball.SetColor(color);
}

void LevelEditor::CreateLevel() {
    // Both sides are read before the old places are removed, so a bad number leaves the grid as it
    // was.
    const auto column = GetColum("Create");
    if (!column) return;
    const auto row = GetRow("Create");
    if (!row) return;
    RemovePlaces();
    LayOut(*column, *row, nullptr);
    // A side of zero or less is accepted: the loops in LayOut then run no times. Telling this case
    // apart matters because no places otherwise means that LayOut gave up.
    const bool none = *column <= 0 || *row <= 0;
    if (EditorBallButtons.empty() && !none) return;  // LayOut said why
    SetStatus((none ? "Created an empty grid of " : "Created a grid of ") + Grid(*column, *row));
}

void LevelEditor::CreateLevelWithJson(int column, int row, const std::vector<int>& ballDataList) {
    RemovePlaces();
    LayOut(column, row, &ballDataList);
}

void LevelEditor::ClearLevel() {
    // This returns before the fields are wiped, so numbers typed ahead of a Create survive a Clear
    // on an empty grid.
    if (EditorBallButtons.empty()) {
        SetStatus("Clear: the grid is already empty");
        return;
    }
    for (auto* field : {ColumnInputField.get(), RowInputField.get(), BallCountInputField.get()})
        if (field) field->SetText("");
    RemovePlaces();
    SetStatus("Cleared the grid");
}

void LevelEditor::LoadLevel() {
    const auto level = GetLevel("Load");
    if (!level) return;
    const auto read = ReadLevelData(*level);
    if (!read.record) {
        // The grid on screen stays: a typo in the level number must not cost unsaved work.
        SetStatus("Load: level " + std::to_string(*level) + " (" + read.path.string() + ") was not loaded: " +
                  read.problem);
        return;
    }
    const WrapperLevelData& record = *read.record;
    // The fields are filled from the record because SaveLevel takes the sides and the move count
    // from them, not from what was loaded.
    if (auto* f = ColumnInputField.get()) f->SetText(std::to_string(record.Column));
    if (auto* f = RowInputField.get()) f->SetText(std::to_string(record.Row));
    if (auto* f = BallCountInputField.get()) f->SetText(std::to_string(record.BallCount));
    CreateLevelWithJson(record.Column, record.Row, *record.BallDataList);
    // The sides are widened before multiplying, so the product is not computed in int. A 9 by 12
    // record must have given 108 places; any other count means the layout stopped early.
    if (EditorBallButtons.size() != static_cast<std::size_t>(record.Column) * static_cast<std::size_t>(record.Row))
        return;  // LayOut said why
    int unknown = 0;
    for (const auto& place : EditorBallButtons)
        if (place && place->GetColorId() != -1 && ColorOfId(place->GetColorId()) == UnknownColor) ++unknown;
    std::string message = "Loaded level " + std::to_string(*level) + " from " + read.path.string() + ": " +
                          Grid(record.Column, record.Row) + ", " + std::to_string(record.BallCount) + " moves";
    if (unknown > 0)
        message += "; " + std::to_string(unknown) + " places hold colour ids the palette lacks (kept as they are)";
    SetStatus(std::move(message));
}

void LevelEditor::SaveLevel() {
    WrapperLevelData record;
    // All the numbers, the level included, are read before anything is written, so a bad field
    // leaves the level file untouched.
    const auto ballCount = GetBallCount("Save");
    if (!ballCount) return;
    const auto column = GetColum("Save");
    if (!column) return;
    const auto row = GetRow("Save");
    if (!row) return;
    record.BallCount = *ballCount;
    record.Column = *column;
    record.Row = *row;
    std::vector<int> ids;
    ids.reserve(EditorBallButtons.size());
    // A place that is gone is written as -1 rather than left out, since dropping it would shift
    // every later id by one position.
    for (const auto& place : EditorBallButtons) ids.push_back(place ? place->GetColorId() : -1);
    record.BallDataList = std::move(ids);
    const auto level = GetLevel("Save");
    if (!level) return;
    try {
        const auto path = SaveData(*level, record);
        // The warning is worked out after the write and does not prevent it: a level the game
        // would pass over is still saved.
        if (auto warning = GameWarning(*level, record))
            SetStatus("Saved level " + std::to_string(*level) + "; " + *warning + " (" + path.string() + ")");
        else
            SetStatus("Saved level " + std::to_string(*level) + " to " + path.string());
    } catch (const std::exception& e) {
        SetStatus("Save: level " + std::to_string(*level) + " was not written: " + e.what());
    }
}

std::optional<std::string> LevelEditor::GameWarning(int level, const WrapperLevelData& record) const {
    // Reasons are collected because two can hold at once: one about the record itself and one
    // about which file the game reads. The platform is checked only when the record passes the
    // game's check.
    std::vector<std::string> said;
    // The game's own check, the one its level load applies.
    if (auto problem = game::LevelRecordCheck::ForGame(PaletteColourCount()).Problem(record))
        said.push_back("the game will pass it over: " + *problem);
    else if (!level::LevelContainer::FitOf(record.Column))
        said.push_back("the stage has no platform for " + std::to_string(record.Column) +
                       " columns (it has one for 9, 11, 13 and 15): the board is drawn without its plate and walls");
    if (level == 0)
        said.push_back("the game plays the tutorial file for level 0, never this one");
    else if (!game::GameModel::LookupReadsFile(FileNumberOf(level), _totalLevel))
        said.push_back("no level of the game reads file " + std::to_string(FileNumberOf(level)) + ": with " +
                       std::to_string(_totalLevel) + " levels to a round it reads " +
                       game::GameModel::FilesTheLookupReads(_totalLevel));
    if (said.empty()) return std::nullopt;
    std::string line = said.front();
    for (std::size_t i = 1; i < said.size(); ++i) line += "; " + said[i];
    return line;
}

// Appends to EditorBallButtons without emptying it, so callers run RemovePlaces first. Without ids
// every place starts empty.
void LevelEditor::LayOut(int column, int row, const std::vector<int>* ids) {
    if (!LevelItemRoot || !LevelItemTemplateButton) {
        SetStatus("The editor has no grid root or place template");
        return;
    }
    for (int i = 0; i < row; ++i) {
        for (int j = 0; j < column; ++j) {
            RectTransform* rect = InstantiateEditorBallButtons();
            // Odd columns sit half a step lower, as on the board.
            const float x = _offsetX * static_cast<float>(j + 1);
            // In row 0, column 0 sits at 2 steps and column 1 at 2 - 0.5 = 1.5 steps.
            const float y = _offsetZ * static_cast<float>(i + 2) - (j % 2 == 1 ? _offsetZ * 0.5f : 0.0f);
            rect->SetAnchoredPosition({x, y});
            auto* place = rect->gameObject().GetComponent<EditorBallButton>();
            if (!place) place = &rect->gameObject().AddComponent<EditorBallButton>();
            if (ids) {
                // Ids run row by row: with 9 columns, row 2 and column 4 read index 2 * 9 + 4 =
                // 22. A place past the end of the list becomes empty.
                const auto k = static_cast<std::size_t>(i * column + j);
                const int id = k < ids->size() ? (*ids)[k] : -1;
                place->SetColorId(id);
                // An empty place keeps the colour it was copied with, the template's, which is
                // also what EmptyColor returns.
                if (id != -1) place->SetColor(ColorOfId(id));
            } else {
                place->SetColorId(-1);
            }
            EditorBallButtons.emplace_back(place);
        }
    }
    Handle<LevelEditor> self(this);
    // Subscription k must belong to place k, because RemovePlaces pairs the two lists by index.
    _ballSubscriptions.clear();
    for (const auto& place : EditorBallButtons)
        _ballSubscriptions.push_back(place->onClickBallButtons.AddListener([self](EditorBallButton& ball) {
            if (auto* me = self.get()) me->OnClickBallButtonsHandler(ball);
        }));
    FitGrid(column, row);
}

void LevelEditor::RemovePlaces() {
    for (std::size_t k = 0; k < EditorBallButtons.size(); ++k) {
        EditorBallButton* place = EditorBallButtons[k].get();
        // A place that is already gone is skipped while k still advances, so the remaining places
        // stay matched with their own subscriptions.
        if (!place) continue;
        if (k < _ballSubscriptions.size()) place->onClickBallButtons.RemoveListener(_ballSubscriptions[k]);
        scene().Destroy(place->gameObject());
    }
    EditorBallButtons.clear();
    _ballSubscriptions.clear();
}

void LevelEditor::FitGrid(int column, int row) const {
    RectTransform* root = LevelItemRoot.get();
    if (!root) return;
    const float placeScale = LevelItemTemplateButton ? LevelItemTemplateButton->transform().localScale().x : 1.0f;
    const float half = _placeSize * placeScale * 0.5f;
    // The last column's centre lies at column steps and the top row's at row + 1 steps; half a
    // scaled place is added for the edge. Counting at least one column and one row keeps an empty
    // grid from bringing the divisors down to zero or below.
    const float width = _offsetX * static_cast<float>(std::max(column, 1)) + half;
    const float height = _offsetZ * static_cast<float>(std::max(row, 1) + 1) + half;
    const glm::vec2 room = root->size();
    // The 1.0 means the grid is only ever shrunk: a width of 1200 in a room of 900 gives 0.75,
    // while a small grid keeps its size. One scale serves both axes, so places keep their
    // proportions.
    const float scale = std::min({1.0f, room.x / width, room.y / height});
    root->transform().SetLocalScale({scale, scale, 1.0f});
}

RectTransform* LevelEditor::InstantiateEditorBallButtons() {
    // Root and template are dereferenced at once, which is why LayOut tests both before its loops.
    engine::GameObject& place = scene().Instantiate(LevelItemTemplateButton->gameObject(), &LevelItemRoot->gameObject());
    auto* rect = place.GetComponent<RectTransform>();
    if (!rect) rect = &place.AddComponent<RectTransform>();
    rect->SetSizeDelta({_placeSize, _placeSize});
    return rect;
}

Color LevelEditor::EmptyColor() const {
    const auto* image = LevelItemTemplateButton ? LevelItemTemplateButton->gameObject().GetComponent<engine::ui::Image>()
                                                : nullptr;
    return image ? image->color() : Color::White();
}

Color LevelEditor::ColorOfId(int colorId) const {
    // Answered before the search, so empty places show the template's colour whatever an eraser
    // entry looks like.
    if (colorId == -1) return EmptyColor();
    for (const auto& entry : EditorColorButtons)
        if (entry && entry->GetColorId() == colorId) return entry->GetColor();
    return UnknownColor;
}

std::optional<int> LevelEditor::ReadNumber(const Handle<InputField>& field, const char* name, const char* command,
                                           int lowest, int highest) {
    const std::string text = field ? field->text() : std::string();
    const auto value = WholeNumber::Parse(text);
    // Text that is written as a whole number but does not parse is too long for an int, and it
    // falls through to the range check.
    if (!value && !WholeNumber::IsWritten(text)) {
        SetStatus(std::string(command) + ": nothing done; " + name + " must be a whole number" +
                  (text.empty() ? std::string(" and is empty") : " but reads \"" + text + "\""));
        return std::nullopt;
    }
    // A number too long for an int is out of range like any other, not a typo.
    const bool below = value ? *value < lowest : text.starts_with('-');
    // Without a value the sign decides the side. For a range from 1 up to the int maximum, 0 is
    // told "at least 1" and 99999999999 is told "at most 2147483647".
    if (!value || below || *value > highest) {
        constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
        std::string range;
        if (lowest != kLeast && highest != kMost)
            range = "from " + std::to_string(lowest) + " to " + std::to_string(highest);
        else if (below)
            range = "at least " + std::to_string(lowest);
        else
            range = "at most " + std::to_string(highest);
        SetStatus(std::string(command) + ": nothing done; " + name + " must be " + range + ", not " + text);
        return std::nullopt;
    }
    return value;
}

std::optional<int> LevelEditor::ReadSide(const Handle<InputField>& field, const char* name, const char* command) {
    // Only Create is held to kMaxSide, and it is recognised by its label, so changing that text at
    // the call would lift the limit. The lower end stays open because Create takes zero or less as
    // an empty grid.
    const bool lays = std::string_view(command) == "Create";
    return ReadNumber(field, name, command, std::numeric_limits<int>::min(),
                      lays ? EditorLevelFiles::kMaxSide : std::numeric_limits<int>::max());
}

std::optional<int> LevelEditor::GetBallCount(const char* command) {
    return ReadNumber(BallCountInputField, "Moves", command, 1, std::numeric_limits<int>::max());
}

std::optional<int> LevelEditor::GetLevel(const char* command) {
    return ReadNumber(levelInputField, "Level", command, 0, std::numeric_limits<int>::max());
}

int LevelEditor::PaletteColourCount() const {
    int count = 0;
    // Counts up to the highest id, not the number of entries: ids 0 to 4 give 5, and an eraser
    // with id -1 adds 0.
    for (const auto& entry : EditorColorButtons)
        if (entry) count = std::max(count, entry->GetColorId() + 1);
    return count;
}

EditorLevelFiles LevelEditor::Files() const { return EditorLevelFiles(scene().app().dataPath()); }

int LevelEditor::FileNumberOf(int levelID) const {
    // Level 1 is answered before the division, so it maps to file 1 whatever jsonSize is. With a
    // jsonSize of 2, level 7 would give floor(3.5) = 3.
    if (levelID == 1) return 1;
    return static_cast<int>(std::floor(static_cast<double>(levelID) / static_cast<double>(jsonSize)));
}

EditorLevelFiles::ReadResult LevelEditor::ReadLevelData(int levelID) const { return Files().Read(FileNumberOf(levelID)); }

std::optional<WrapperLevelData> LevelEditor::GetLevelData(int levelID) const { return ReadLevelData(levelID).record; }

void LevelEditor::SetStatus(std::string message) {
    // Logged before the move, which gives the text away. The message is kept in _status even when
    // the scene has no status text.
    engine::Log::Info(message);
    _status = std::move(message);
    if (auto* text = StatusText.get()) text->SetText(_status);
}

}  // namespace kv::quill::gametemplate::levelEditor
