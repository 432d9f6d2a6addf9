#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerRouter.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/LevelEditor/LevelEditor.h"
#include "game/Scripts/LevelEditor/LevelEditorScreen.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace kv::quill::gametemplate::levelEditor::test {

// The editor's screen in a headless scene with three colours (red 0, green 1, blue 2) unless told, its data folder a
// fresh temp folder, driven by presses through the UI router as a designer's mouse would.
struct EditorWorld {
    static constexpr engine::render::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

    kv::testing::LogCapture log{true};  // the status lines also reach the log
    kv::testing::TempDir data;
    engine::Scene scene;
    LevelEditor* editor = nullptr;

    static Config::AllMaterialWrapper ThreeColours() {
        Config::AllMaterialWrapper materials;
        materials.MaterialWrappers.push_back({{engine::render::Material::Create("Red", kRed),
                                               engine::render::Material::Create("Green", kGreen),
                                               engine::render::Material::Create("Blue", kBlue)}});
        return materials;
    }

    // Another palette when given: the game's own, say.
    explicit EditorWorld(const Config::AllMaterialWrapper& materials = ThreeColours()) {
        engine::InstallRuntimeSystems(scene);
        scene.app().SetDataPath(data.path());
        editor = &LevelEditorScreen::Build(scene, materials);
        Frame();
    }

    void Frame() { scene.FrameSeconds(1.0 / 60.0); }
    engine::ui::UiPointerRouter& router() { return *scene.GetSystem<engine::ui::UiPointerRouter>(); }

    // A press and release at a screen point.
    void Tap(glm::vec2 screenPoint) {
        router().PointerDown(0, screenPoint);
        router().PointerUp(0, screenPoint);
    }
    static glm::vec2 CentreOf(const engine::ui::RectTransform& rect) {
        rect.SyncFromRoot();
        const auto corners = rect.GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    static glm::vec2 CentreOf(const engine::Component& widget) {
        return CentreOf(*widget.gameObject().GetComponent<engine::ui::RectTransform>());
    }
    // The screen point of a point of the grid's layout (the places' anchored positions).
    glm::vec2 GridPoint(glm::vec2 layout) const {
        editor->LevelItemRoot->SyncFromRoot();
        return glm::vec2(editor->LevelItemRoot->transform().TransformPoint({layout.x, layout.y, 0.0f}));
    }

    void Press(const engine::Handle<engine::ui::Button>& button) { Tap(CentreOf(*button)); }
    // Clicks into the field, empties it and types the text.
    void Type(const engine::Handle<engine::ui::InputField>& field, const std::string& text) {
        Tap(CentreOf(*field));
        while (!field->text().empty()) router().Backspace();
        router().TypeText(text);
        router().Submit();
    }
    void Fill(const std::string& level, const std::string& columns, const std::string& rows, const std::string& moves) {
        editor->levelInputField->SetText(level);
        editor->ColumnInputField->SetText(columns);
        editor->RowInputField->SetText(rows);
        editor->BallCountInputField->SetText(moves);
    }
    void PickColour(std::size_t paletteIndex) { Tap(CentreOf(*editor->EditorColorButtons.at(paletteIndex))); }
    void PaintPlace(std::size_t index) { Tap(CentreOf(*editor->EditorBallButtons.at(index))); }

    std::filesystem::path LevelFile(const std::string& name) const { return data / ("LevelDatas/" + name); }
    int FilesWritten() const {
        const auto folder = data / "LevelDatas";
        if (!std::filesystem::exists(folder)) return 0;
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
        return n;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& place : editor->EditorBallButtons) ids.push_back(place->GetColorId());
        return ids;
    }
};

}  // namespace kv::quill::gametemplate::levelEditor::test
