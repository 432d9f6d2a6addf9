/*
 * Runs whole apps for a few frames, in a hidden window unless a picture is to be kept, and checks
 * what they leave behind: frame counts, presented frames, pixels, a screenshot file. The app tests
 * share one path: options go through MakeApp, a Scene is filled with objects, Run steps it to the
 * end, and the counters are read afterwards. Small components in the scene act from inside Update,
 * which is how a test reaches the loop while Run is blocking. Where no app can be made the test
 * skips instead of failing. Window fitting and option parsing are checked through static calls,
 * without an app.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "tests/sdl/ShowcaseScene.h"
#include "tests/support/TempDir.h"

using namespace kv::engine;
using namespace kv::engine::backend::sdl;

namespace {
// The app under test, or a skip with the reason where no offscreen GL context can be made.
std::unique_ptr<SdlApp> MakeApp(SdlAppOptions options, std::string& why, bool shown = false) {
    // Replaces whatever the caller's options said about hiding; `shown` alone decides.
    options.window.hidden = !shown;
    try {
        return std::make_unique<SdlApp>(std::move(options));
    } catch (const std::exception& e) {
        // On success `why` stays as it was, so callers must test the returned pointer and not the
        // string.
        why = e.what();
        return nullptr;
    }
}

// Quits the app from inside a frame, as a game's exit button would.
class QuitAfter final : public ComponentT<QuitAfter> {
public:
    SdlApp* app = nullptr;
    int frames = 0;

protected:
    void Update() override {
        // Counts down before comparing: from 3 the updates see 2, 1, 0 and the third one quits. A
        // start of 0 goes to -1 and passes the first update without quitting. `app` must be set
        // before the count runs out.
        if (--frames == 0) app->Quit();
    }
};
}  // namespace

// The loop runs on the real clock by nature; the checks only count frames, never time.
TEST(SdlApp, RunsTheFramesAskedWritesTheScreenshotAndShutsTheSceneDown) {
    kv::testing::TempDir dir;
    // QUILL_SCREENSHOT_DIR keeps the picture, to look at it.
    const char* keep = std::getenv("QUILL_SCREENSHOT_DIR");
    const std::filesystem::path shot = (keep ? std::filesystem::path(keep) : dir.path()) / "showcase.png";
    // argv holds a bare pointer into this string, so it needs a name and must outlive the call to
    // Parse.
    const std::string shotArg = shot.string();
    const char* argv[] = {"quill", "--frames", "4", "--screenshot", shotArg.c_str(), "--data", "/tmp/levels-here"};
    SdlAppOptions options = SdlAppOptions::Parse(7, argv);

    std::string why;
    // Asking to keep the picture also shows the window.
    auto app = MakeApp(options, why, keep != nullptr);
    if (!app) GTEST_SKIP() << "no offscreen OpenGL window: " << why;
    Scene scene;
    // Attach is what carries the --data folder into scene.app(), so it has to come before the
    // check below.
    app->Attach(scene);
    EXPECT_EQ(scene.app().dataPath(), std::filesystem::path("/tmp/levels-here")) << "what --data says, for every program";
    if (keep) std::printf("video driver %s\n", SDL_GetCurrentVideoDriver());
    scene.app().SetTargetFrameRate(1000);  // short sleeps
    backend::sdl::test::ShowcaseScene showcase(scene);
    // Focused before the run, so the frames are drawn with a field being edited.
    showcase.field()->ActivateInputField();

    EXPECT_EQ(app->Run(scene), 0);
    EXPECT_EQ(scene.time().frameCount(), 4);
    // Read after Run has shut the scene down: the renderer belongs to the app and still holds the
    // picture. Its width is in drawable pixels, which a high-density screen has more of than
    // window units.
    EXPECT_EQ(app->renderer()->ReadPixels().width(), app->window().drawableSize().x);
    // A loose bound that tells a real picture from an empty file. A missing file makes file_size
    // throw, which fails the test too.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    EXPECT_TRUE(scene.roots().empty());  // shut down
}

TEST(SdlApp, EndsOnQuitFromAFrameOrOnTheWindowClosing) {
    std::string why;
    // No frame count is asked for, so in both blocks below it is the quitting that ends the run.
    auto app = MakeApp({}, why);
    if (!app) GTEST_SKIP() << "no offscreen OpenGL window: " << why;
    {
        Scene scene;
        scene.app().SetTargetFrameRate(1000);
        auto& quit = scene.CreateObject("Quit").AddComponent<QuitAfter>();
        quit.app = app.get();
        quit.frames = 3;
        EXPECT_EQ(app->Run(scene), 0);
        // The frame that calls Quit is still counted, and no fourth one starts.
        EXPECT_EQ(scene.time().frameCount(), 3);
        EXPECT_TRUE(scene.roots().empty());
    }
    {
        Scene scene;
        SDL_Event close{};
        close.type = SDL_QUIT;
        // Queued before Run, so the close is seen ahead of the first step and the count stays 0.
        // An assertion, because without the event nothing here would end the loop.
        ASSERT_EQ(SDL_PushEvent(&close), 1);
        EXPECT_EQ(app->Run(scene), 0);
        EXPECT_EQ(scene.time().frameCount(), 0);
    }
}

// Does something to the app or the scene at one frame of the run.
class AtFrame final : public ComponentT<AtFrame> {
public:
    int frame = 0;
    std::function<void()> action;

protected:
    void Update() override {
        // Counts its own updates from 1, so a `frame` left at 0 is not matched at the start. It
        // equals the scene's frame number for objects made before Run. The action fires at one
        // update, and an empty one is skipped.
        if (++seen_ == frame && action) action();
    }

private:
    int seen_ = 0;
};

// While the picture stays the same nothing is drawn or presented, though the scene steps on; the window
// being uncovered shows the frame again, and a frame that changes is shown.
TEST(SdlApp, PresentsOnlyFramesThatShowSomethingNew) {
    struct Case {
        const char* name;
        bool drawUnchanged;
        int exposeAt, changeFrom;  // 0: never
        int presents;
    };
    // Of 10 frames, the still picture is presented once. An exposure adds one, giving 2; changes
    // at frames 7, 8, 9 and 10 add four, giving 5; drawing unchanged frames presents all 10.
    const Case cases[] = {
        {"still", false, 0, 0, 1},
        {"uncovered at frame 5", false, 5, 0, 2},
        {"changing from frame 7", false, 0, 7, 5},
        {"drawing every frame", true, 0, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SdlAppOptions options;
        options.frames = 10;
        options.drawUnchangedFrames = c.drawUnchanged;
        std::string why;
        // A new app for each case, so presentedFrames starts afresh and no picture is carried over
        // from the case before.
        auto app = MakeApp(options, why);
        if (!app) GTEST_SKIP() << "no offscreen OpenGL window: " << why;
        Scene scene;
        app->Attach(scene);
        scene.app().SetTargetFrameRate(1000);
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        auto& box = scene.CreateObject("Box", &canvas);
        box.AddComponent<ui::RectTransform>().SetSizeDelta({100, 100});
        auto& image = box.AddComponent<ui::Image>();
        if (c.exposeAt) {
            auto& expose = scene.CreateObject("Expose").AddComponent<AtFrame>();
            expose.frame = c.exposeAt;
            expose.action = [&] {
                SDL_Event event{};
                event.type = SDL_WINDOWEVENT;
                event.window.event = SDL_WINDOWEVENT_EXPOSED;
                // The event names this app's own window, as a real exposure would.
                event.window.windowID = SDL_GetWindowID(app->window().handle());
                SDL_PushEvent(&event);
            };
        }
        // AtFrame acts once, so each changing frame gets its own object: from 7 that makes four. A
        // changeFrom of 0 stops the loop before its first pass.
        for (int f = c.changeFrom; c.changeFrom && f <= 10; ++f) {
            auto& change = scene.CreateObject("Change").AddComponent<AtFrame>();
            change.frame = f;
            // `f` is captured by value so that each action keeps its own number. Green then goes
            // 0.7, 0.8, 0.9, 1.0, and no two frames in a row look alike.
            change.action = [&image, f] { image.SetColor({1.0f, 0.1f * static_cast<float>(f), 0.0f, 1.0f}); };
        }
        EXPECT_EQ(app->Run(scene), 0);
        EXPECT_EQ(scene.time().frameCount(), 10);
        EXPECT_EQ(app->presentedFrames(), c.presents);
    }
}

// A portrait app in a landscape window: the scene sees a portrait screen, the renderer draws it centred
// and the bars beside it stay black.
TEST(SdlApp, TheSceneSeesOnlyThePictureLetterboxedInTheWindow) {
    SdlAppOptions options;
    options.frames = 1;
    options.window.width = 960;
    options.window.height = 540;
    options.window.pictureWidth = 540;
    options.window.pictureHeight = 960;
    std::string why;
    auto app = MakeApp(options, why);
    if (!app) GTEST_SKIP() << "no offscreen OpenGL window: " << why;
    Scene scene;
    app->Attach(scene);
    const auto screen = render::Screen::Of(scene);
    // The height limits the fit: 540 / 960 is 0.5625, and 540 wide times that is 303.75, rounded
    // to 304.
    EXPECT_EQ(glm::ivec2(screen.width(), screen.height()), glm::ivec2(304, 540));
    scene.app().SetTargetFrameRate(1000);
    backend::sdl::test::ShowcaseScene showcase(scene);
    EXPECT_EQ(app->Run(scene), 0);
    // The 656 pixels left over are split evenly, 328 on each side.
    EXPECT_EQ(app->renderer()->viewport(), (render::Viewport{328, 0, 304, 540}));
    const auto image = app->renderer()->ReadPixels();
    ASSERT_EQ(image.width(), 960);
    // The picture covers x 328 to 631, so these lie near the outer and inner edges of both bars.
    for (int x : {5, 300, 640, 955}) {
        const auto px = image.At(x, 270);
        EXPECT_EQ(int(px[0]) + int(px[1]) + int(px[2]), 0) << "a bar at x " << x;
    }
    const auto inside = image.At(480, 270);
    EXPECT_GT(int(inside[0]) + int(inside[1]) + int(inside[2]), 0) << "the picture";
}

// A window asked bigger than the screen opens at the largest size of its shape that fits.
TEST(SdlWindow, AWindowTooBigForTheScreenShrinksKeepingItsShape) {
    // A size that already fits is not enlarged. In the next line the width is the tighter side,
    // 1024 / 1280 = 0.8, so 800 becomes 640. In the third the height is, 728 / 960, and 540
    // becomes 409.5, rounded to 410.
    EXPECT_EQ(SdlWindow::FitWithin({1280, 800}, {1920, 1080}), glm::ivec2(1280, 800));
    EXPECT_EQ(SdlWindow::FitWithin({1280, 800}, {1024, 740}), glm::ivec2(1024, 640));
    EXPECT_EQ(SdlWindow::FitWithin({540, 960}, {1366, 728}), glm::ivec2(410, 728));
    EXPECT_EQ(SdlWindow::FitWithin({540, 960}, {0, 0}), glm::ivec2(540, 960)) << "no usable area known";
}

TEST(SdlAppOptions, ReadsItsOwnOptionsAndRefusesBadValues) {
    {
        const char* argv[] = {"quill", "--seconds", "2.5", "--frames", "10"};
        const auto o = SdlAppOptions::Parse(5, argv);
        EXPECT_EQ(o.frames, 10);
        EXPECT_EQ(o.seconds, 2.5);
        EXPECT_FALSE(o.screenshot);
    }
    {
        // A screenshot alone renders one frame.
        const char* argv[] = {"quill", "--screenshot", "a.png"};
        const auto o = SdlAppOptions::Parse(3, argv);
        EXPECT_EQ(o.frames, 1);
        EXPECT_EQ(o.screenshot, std::filesystem::path("a.png"));
    }
    // Name, value placeholder and description. Parse accepts the name, and Usage prints all three.
    const std::vector<SdlAppOptions::Option> program = {{"--prefs", "PATH", "the preferences"}};
    {
        // The program's options, the data folder and --help; the order does not matter.
        const char* argv[] = {"quill", "--help", "--data", "/tmp/d", "--prefs", "p.sqlite3"};
        const auto o = SdlAppOptions::Parse(6, argv, program);
        EXPECT_TRUE(o.help);
        EXPECT_EQ(o.data, std::filesystem::path("/tmp/d"));
        // The map holds just the program's own options; --data and --help have fields of their
        // own.
        EXPECT_EQ(o.values, (std::map<std::string, std::string>{{"--prefs", "p.sqlite3"}}));
        const char* shortHelp[] = {"quill", "-h"};
        EXPECT_TRUE(SdlAppOptions::Parse(2, shortHelp).help);
        const char* none[] = {"quill"};
        EXPECT_FALSE(SdlAppOptions::Parse(1, none).help);
    }
    // Missing values, text that is not wholly a number, zero, negative and infinite amounts, empty
    // paths, and names that nobody declared.
    const std::vector<std::vector<const char*>> bad = {
        {"quill", "--frames"}, {"quill", "--frames", "x"}, {"quill", "--frames", "0"}, {"quill", "--frames", "3x"},
        {"quill", "--seconds", "-1"}, {"quill", "--seconds", "inf"}, {"quill", "--screenshot", ""},
        {"quill", "--data", ""}, {"quill", "--data"}, {"quill", "--prefs"}, {"quill", "--level", "3"},
        {"quill", "stray"}, {"quill", "--analytics", "a"},  // not one of this program's
    };
    for (const auto& argv : bad) {
        SCOPED_TRACE(argv.back());
        EXPECT_THROW(SdlAppOptions::Parse(static_cast<int>(argv.size()), argv.data(), program), std::invalid_argument);
    }
    const std::string usage = SdlAppOptions::Usage("quill_game", program);
    // rfind with position 0 can match only at the very start, so this is a "begins with" check.
    EXPECT_EQ(usage.rfind("usage: quill_game", 0), 0u) << usage;
    for (const char* option : {"--prefs PATH", "the preferences", "--data DIR", "--frames N", "--seconds S", "--screenshot PNG", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option << " in\n" << usage;
}
