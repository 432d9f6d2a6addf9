/*
 * Builds the level editor's whole interface in code: small helpers make rects, texts, buttons and
 * input fields, and Build assembles them under one canvas and hands the parts to a LevelEditor
 * component. That component owns the behaviour; nothing here handles a click. The order inside
 * Build matters, since the editor has to exist before the palette is made and before its
 * references can be filled. Positions are canvas units from the parent's centre, except in the
 * place template, which is anchored to a corner. A separate function reads the player's level
 * count from the preferences store.
 */
#include "game/Scripts/LevelEditor/LevelEditorScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/EditorBallButton.h"
#include "game/Scripts/LevelEditor/EditorBallHitArea.h"
#include "game/Scripts/LevelEditor/EditorColorButton.h"
#include "game/Scripts/LevelEditor/EditorPalette.h"
#include "game/Scripts/Models/GameModel.h"

namespace kv::quill::gametemplate::levelEditor {

using engine::GameObject;
using engine::Scene;
using engine::render::Color;
using engine::render::TextAnchor;
using namespace engine::ui;

namespace {

constexpr Color kBackground{0.16f, 0.17f, 0.20f, 1.0f};
constexpr Color kPanel{0.22f, 0.23f, 0.27f, 1.0f};
constexpr Color kLabel{0.92f, 0.93f, 0.95f, 1.0f};
// Dark text for light grounds, the input fields and the eraser's mark; kLabel is its light
// counterpart for text on the panel and the background.
constexpr Color kFieldText{0.10f, 0.10f, 0.12f, 1.0f};
constexpr Color kButton{0.33f, 0.52f, 0.86f, 1.0f};

// A rect centred at a position of its parent's centre.
RectTransform& MakeRect(Scene& scene, GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    // Anchors and pivot stay at the component's defaults, which centred placement relies on; a
    // caller that needs another pivot sets it afterwards, as Build does for the grid root.
    auto& rect = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& MakeText(Scene& scene, GameObject& parent, const std::string& name, const std::string& caption,
               TextAnchor alignment, float fontSize, const Color& color) {
    auto& rect = scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    // The text fills its parent, so the parent's size and the alignment alone decide where the
    // caption sits.
    rect.Stretch();
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetText(caption);
    text.SetAlignment(alignment);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    // Labels lie over buttons, swatches and fields, so they must let presses through to the
    // control beneath.
    text.SetRaycastTarget(false);
    return text;
}

Button& MakeButton(Scene& scene, GameObject& parent, const std::string& caption, glm::vec2 position) {
    auto& rect = MakeRect(scene, parent, caption + "Button", position, {140.0f, 52.0f});
    rect.gameObject().AddComponent<Image>().SetColor(kButton);
    auto& button = rect.gameObject().AddComponent<Button>();
    MakeText(scene, rect.gameObject(), "Label", caption, TextAnchor::MiddleCenter, 26.0f, Color::White());
    return button;
}

InputField& MakeField(Scene& scene, GameObject& parent, const std::string& caption, float y) {
    auto& label = MakeRect(scene, parent, caption + "Label", {-80.0f, y}, {130.0f, 48.0f});
    MakeText(scene, label.gameObject(), "Text", caption, TextAnchor::MiddleLeft, 26.0f, kLabel);
    auto& rect = MakeRect(scene, parent, caption + "Field", {70.0f, y}, {140.0f, 48.0f});
    rect.gameObject().AddComponent<Image>().SetColor(Color::White());
    auto& field = rect.gameObject().AddComponent<InputField>();
    // The field keeps what was typed: a typo such as "1-2" is refused with its own text, where a number
    // filter would drop the minus and read 12.
    field.SetContentType(InputField::ContentType::Standard);
    // Twelve characters hold the longest int, "-2147483648" with its 11, and still admit a number
    // that is too large, such as "99999999999", which can then be refused as out of range.
    field.SetCharacterLimit(12);
    auto& text = MakeText(scene, rect.gameObject(), "Text", "", TextAnchor::MiddleCenter, 26.0f, kFieldText);
    field.SetTextComponent(&text);
    return field;
}

// The template every place is cloned from: a ball anchored at the grid root's bottom-left corner, drawn
// in the empty colour, its presses taken by the hit area (the whole square, nearest centre first).
Button& MakePlaceTemplate(Scene& scene) {
    GameObject& place = scene.CreateTemplate("EditorBall");
    auto& rect = place.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // This side must equal the divisor in kPlaceScale: 113 x 45 / 113 gives 45 units, one grid
    // step. At 120 a place would be drawn about 47.8 units wide and overlap its neighbours.
    rect.SetSizeDelta({113.0f, 113.0f});
    place.transform().SetLocalScale({LevelEditorScreen::kPlaceScale, LevelEditorScreen::kPlaceScale, 1.0f});
    auto& image = place.AddComponent<Image>();
    image.SetSprite("circle");
    image.SetColor(LevelEditorScreen::kEmptyColor);
    // The picture takes no presses itself, so that the hit area alone decides which place was
    // meant; the button still uses the image as its target graphic.
    image.SetRaycastTarget(false);
    place.AddComponent<EditorBallHitArea>();
    auto& button = place.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    place.AddComponent<EditorBallButton>();
    return button;
}

}  // namespace

LevelEditor& LevelEditorScreen::Build(Scene& scene, const Config::AllMaterialWrapper& materials) {
    GameObject& canvasObject = scene.CreateObject("LevelEditorCanvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetReferenceResolution({kWidth, kHeight});
    canvas.SetScaleMode(Canvas::ScaleMode::Fit);
    auto& backdrop = MakeRect(scene, canvasObject, "Background", {0.0f, 0.0f}, {kWidth, kHeight});
    backdrop.gameObject().AddComponent<Image>().SetColor(kBackground);

    // Added before the controls because the palette reads its UnknownColor and the handles below
    // are stored in it. Its set-up must not run until Build has filled them all.
    auto& editor = canvasObject.AddComponent<LevelEditor>();

    // The left panel: fields, commands, palette.
    auto& panel = MakeRect(scene, canvasObject, "Panel", {-480.0f, 0.0f}, {300.0f, kHeight});
    panel.gameObject().AddComponent<Image>().SetColor(kPanel);
    GameObject& p = panel.gameObject();
    editor.levelInputField = MakeField(scene, p, "Level", 340.0f);
    editor.ColumnInputField = MakeField(scene, p, "Columns", 280.0f);
    editor.RowInputField = MakeField(scene, p, "Rows", 220.0f);
    editor.BallCountInputField = MakeField(scene, p, "Moves", 160.0f);
    editor.CreateLevelButton = MakeButton(scene, p, "Create", {-75.0f, 85.0f});
    editor.ClearLevelButton = MakeButton(scene, p, "Clear", {75.0f, 85.0f});
    editor.LoadLevelButton = MakeButton(scene, p, "Load", {-75.0f, 20.0f});
    editor.SaveLevelButton = MakeButton(scene, p, "Save", {75.0f, 20.0f});

    const auto palette = EditorPalette::FromMaterials(materials, kEmptyColor, editor.UnknownColor);
    constexpr int kPerRow = 4;
    for (std::size_t k = 0; k < palette.size(); ++k) {
        // Fills rows of four from the top left: entry 5 gets column 1, row 1, and so position
        // (-35, -130). Five rows, 20 swatches, fit; a sixth would be centred at y = -410, past the
        // panel's lower edge at -400.
        const int column = static_cast<int>(k) % kPerRow, row = static_cast<int>(k) / kPerRow;
        const glm::vec2 position{-105.0f + 70.0f * static_cast<float>(column), -60.0f - 70.0f * static_cast<float>(row)};
        auto& swatch = MakeRect(scene, p, "Colour " + std::to_string(palette[k].colorId), position, {60.0f, 60.0f});
        swatch.gameObject().AddComponent<Image>().SetColor(palette[k].color);
        swatch.gameObject().AddComponent<Button>();
        auto& entry = swatch.gameObject().AddComponent<EditorColorButton>();
        entry.SetColorId(palette[k].colorId);
        // Id -1 stands for an empty place, so this swatch is the eraser and gets a mark to tell it
        // from a paint colour.
        if (palette[k].colorId == -1)
            MakeText(scene, swatch.gameObject(), "Label", "x", TextAnchor::MiddleCenter, 30.0f, kFieldText);
        editor.EditorColorButtons.emplace_back(&entry);
    }

    // The grid area right of the panel, measured from its bottom-left corner, and the status line under it.
    auto& root = MakeRect(scene, canvasObject, "LevelItemRoot", {-320.0f, -340.0f}, {940.0f, 720.0f});
    root.SetPivot({0.0f, 0.0f});
    // Set again for the new pivot: the point now names the bottom-left corner, so the area spans x
    // -320 to 620 and y -340 to 380, inside the 1280 x 800 canvas.
    root.SetAnchoredPosition({-320.0f, -340.0f});
    editor.LevelItemRoot = root;
    editor.LevelItemTemplateButton = MakePlaceTemplate(scene);
    auto& status = MakeRect(scene, canvasObject, "Status", {150.0f, -370.0f}, {940.0f, 48.0f});
    editor.StatusText = MakeText(scene, status.gameObject(), "Text", "", TextAnchor::MiddleLeft, 22.0f, kLabel);
    return editor;
}

int LevelEditorScreen::PlayersTotalLevel(const std::filesystem::path& prefsPath) {
    engine::prefs::SqlitePlayerPrefs::Options look;
    look.lookOnly = true;
    const engine::prefs::SqlitePlayerPrefs store(prefsPath, look);
    // A stored zero or negative count is raised to 1, so callers can rely on a round having at
    // least one level; a stored 30 is returned unchanged.
    return std::max(1, store.GetInt("TotalLevel", game::GameModel::kTotalLevelFirstStart));
}

}  // namespace kv::quill::gametemplate::levelEditor
