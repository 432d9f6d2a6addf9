/*
 * Drives the level editor through a hidden SDL window with queued mouse and text events, saves a
 * level, then reads it back through the game's own model and compares the two. The test first
 * fills the script's list of steps; nothing happens until the app runs the scene. Each frame then
 * takes one step, which looks up its widget, turns the widget's centre into window coordinates and
 * pushes one SDL event. The queued closures refer to the mouse and the editor, so both must
 * outlive the run. The whole session repeats for each window size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Scene.h"
#include "engine/prefs/HeldPlayerPrefs.h"
#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/ColorMaterials.h"
#include "game/Scripts/LevelEditor/LevelEditorScreen.h"
#include "game/Scripts/Models/GameModel.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using kv::engine::Component;
using kv::engine::ComponentT;
using kv::engine::Scene;
using kv::engine::backend::sdl::SdlApp;
using kv::engine::backend::sdl::SdlAppOptions;
using kv::quill::gametemplate::levelEditor::LevelEditor;
using kv::quill::gametemplate::levelEditor::LevelEditorScreen;

namespace {

// Runs one step per frame, then ends the app: a designer's session at the window's pace.
class SessionScript final : public ComponentT<SessionScript> {
public:
    // Must be set before the steps run out while quitWhenDone is true, as Update uses it
    // unchecked.
    SdlApp* app = nullptr;
    bool quitWhenDone = true;
    std::vector<std::function<void()>> steps;

protected:
    // The index moves on before the step is called, and a frame takes one step at most, so a press
    // and its release fall in different frames. The quit comes in the update after the last step.
    void Update() override {
        if (next_ < steps.size()) {
            steps[next_++]();
        } else if (quitWhenDone) {
            app->Quit();
        }
    }

private:
    std::size_t next_ = 0;
};

// SDL's events as the window would send them, at a widget's place on screen.
class Mouse {
public:
    explicit Mouse(SdlApp& app) : app_(&app) {}

    // Window coordinates (top-left origin, window units) of a screen pixel (bottom-left origin) of the
    // picture, wherever the window puts it.
    glm::ivec2 ToWindow(glm::vec2 screen) const {
        // Window units and drawable pixels can differ on a high-density display: a window 1000
        // units wide with 2000 pixels gives 0.5.
        const glm::vec2 scale = glm::vec2(app_->window().windowSize()) / glm::vec2(app_->window().drawableSize());
        // The picture may not start at the drawable's corner, so its viewport origin is added
        // first.
        const glm::vec2 drawable = screen + glm::vec2(app_->window().pictureViewport().origin());
        const float height = static_cast<float>(app_->window().drawableSize().y);
        // The flip is done in drawable pixels and the scaling after it: with a height of 1280, y
        // 200 and a scale of 0.5, the result is 540.
        return {static_cast<int>(drawable.x * scale.x), static_cast<int>((height - drawable.y) * scale.y)};
    }
    // Averages two corners, which gives the centre because 0 and 2 lie diagonally opposite. The
    // widget's own object must carry a RectTransform.
    static glm::vec2 CentreOf(const Component& widget) {
        const auto* rect = widget.gameObject().GetComponent<kv::engine::ui::RectTransform>();
        rect->SyncFromRoot();
        const auto corners = rect->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    // The position is worked out at the call, so it follows the layout of that frame. Only the
    // button part of the event is filled, so the type must be a mouse button press or release.
    void Button(Uint32 type, const Component& widget) const {
        const glm::ivec2 at = ToWindow(CentreOf(widget));
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = at.x;
        e.button.y = at.y;
        // SDL copies the event into its queue, so the local one may end here.
        SDL_PushEvent(&e);
    }
    static void Type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and the last byte is left alone, so the text stays terminated;
        // longer text would be cut.
        std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
        SDL_PushEvent(&e);
    }

private:
    SdlApp* app_;
};

}  // namespace

// A designer's session in the editor's own window and in the window a smaller screen gives it (of another
// shape too): the editor is drawn whole, scaled into the window, and every click lands where it is aimed.
class EditorWindow : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(EditorWindow, AScriptedSessionPaintsSavesAndTheGameLoadsTheLevel) {
    kv::testing::LogCapture log(true);
    kv::testing::TempDir data;
    // QUILL_SCREENSHOT_DIR keeps a picture of the painted grid, to look at it: the session then runs
    // to the frame limit, where the picture is taken.
    const char* keep = std::getenv("QUILL_SCREENSHOT_DIR");
    constexpr std::int64_t kFrames = 64;
    SdlAppOptions options;
    options.frames = kFrames;
    const glm::ivec2 size = GetParam();
    if (keep) options.screenshot = std::filesystem::path(keep) / ("editor-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
    options.window.hidden = true;
    options.window.width = size.x;
    options.window.height = size.y;
    // The picture keeps the editor's own size whatever the window's size, which is what makes the
    // scaling and the offset in ToWindow matter.
    options.window.pictureWidth = static_cast<int>(LevelEditorScreen::kWidth);
    options.window.pictureHeight = static_cast<int>(LevelEditorScreen::kHeight);
    std::unique_ptr<SdlApp> app;
    try {
        app = std::make_unique<SdlApp>(options);
    } catch (const std::exception& e) {
        // A machine that cannot open the window skips the test instead of failing it.
        GTEST_SKIP() << "no offscreen OpenGL window: " << e.what();
    }
    // Declared after the app, so it is destroyed before it.
    Scene scene;
    app->Attach(scene);
    scene.app().SetTargetFrameRate(1000);  // short sleeps
    scene.app().SetDataPath(data.path());
    LevelEditor& editor = LevelEditorScreen::Build(scene, kv::quill::game::scene::ColorMaterials::Make());

    Mouse mouse(*app);
    auto& script = scene.CreateObject("Session").AddComponent<SessionScript>();
    script.app = app.get();
    script.quitWhenDone = keep == nullptr;
    // Takes a function, not a widget, because the lookup must wait until the step runs: a button
    // may appear only after earlier steps. Each step keeps its own copy of the function, since the
    // parameter is gone by then.
    auto click = [&](std::function<const Component&()> widget) {
        script.steps.push_back([&mouse, widget] { mouse.Button(SDL_MOUSEBUTTONDOWN, widget()); });
        script.steps.push_back([&mouse, widget] { mouse.Button(SDL_MOUSEBUTTONUP, widget()); });
    };
    // The click comes first to give the field the focus; the text follows a frame after the
    // release.
    auto type = [&](const kv::engine::Handle<kv::engine::ui::InputField>& field, std::string text) {
        click([field]() -> const Component& { return *field; });
        script.steps.push_back([text] { Mouse::Type(text); });
    };
    auto press = [&](const kv::engine::Handle<kv::engine::ui::Button>& button) {
        click([button]() -> const Component& { return *button; });
    };
    auto place = [&](std::size_t index) {
        click([&editor, index]() -> const Component& { return *editor.EditorBallButtons.at(index); });
    };
    type(editor.levelInputField, "12");
    type(editor.ColumnInputField, "6");
    type(editor.RowInputField, "4");
    type(editor.BallCountInputField, "15");
    press(editor.CreateLevelButton);
    // The colour is chosen before any ball is clicked; its index, 2, is the id expected in the
    // saved record.
    click([&editor]() -> const Component& { return *editor.EditorColorButtons.at(2); });
    // Four rows of six make 24 balls, so 0 and 23 test both ends of the grid.
    for (std::size_t k : {0u, 7u, 13u, 23u}) place(k);
    press(editor.SaveLevelButton);
    script.steps.push_back([] {});  // one more frame to handle the last release

    // Four fields take 3 steps each, the seven other clicks 2 each, and the empty step 1: 27 in
    // all, below 64. A longer script would be cut off by the frame limit.
    ASSERT_LT(script.steps.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(app->Run(scene), 0);
    EXPECT_EQ(log.Contains("Saved level 12; the stage has no platform for 6 columns"), true);

    // This application, model and prefs are new and share only the data folder with the editor, so
    // the record has to come from what was saved there.
    kv::engine::Application game;
    game.SetDataPath(data.path());
    kv::engine::prefs::InMemoryPlayerPrefs prefs;
    kv::quill::game::GameModel model;
    kv::engine::prefs::HeldPlayerPrefs held(prefs);
    model.Construct(held, game);
    model.SetLevel(12);
    const auto record = model.GetLevelData(12);
    ASSERT_TRUE(record);
    // Balls that were not painted are expected as -1.
    std::vector<int> ids(24, -1);
    for (std::size_t k : {0u, 7u, 13u, 23u}) ids[k] = 2;
    EXPECT_EQ(*record, (kv::quill::game::WrapperLevelData{15, 6, 4, ids}));
}

// The first size is the editor's own; the other two have different proportions, 1.6 and about
// 1.32.
INSTANTIATE_TEST_SUITE_P(Windows, EditorWindow,
                         ::testing::Values(glm::ivec2{static_cast<int>(LevelEditorScreen::kWidth), static_cast<int>(LevelEditorScreen::kHeight)},
                                           glm::ivec2{1024, 640}, glm::ivec2{1000, 760}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });
