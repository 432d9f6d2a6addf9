#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "durability/ChildProcess.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "window/WindowChildren.h"
#include "window/Xvfb.h"

// Xlib's macros (None, Status...) would clash with the engine's names: it comes last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace kv::engine;

// A square near the top-left corner that takes another colour every frame, so every frame after the
// first changes only there.
class Blink final : public ComponentT<Blink> {
public:
    ui::Image* image = nullptr;

protected:
    void Update() override {
        ++frame_;
        image->SetColor({static_cast<float>(frame_ % 7) / 6.0f, static_cast<float>(frame_ % 3) / 2.0f, 0.5f, 1.0f});
    }

private:
    int frame_ = 0;
};

ui::Image& ImageAt(Scene& scene, GameObject& canvas, glm::vec2 at, glm::vec2 size, const render::Color& color) {
    auto& object = scene.CreateObject("Image", &canvas);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    auto& image = object.AddComponent<ui::Image>();
    image.SetColor(color);
    return image;
}

}  // namespace

// argv: self --part-child STDERR --report-fd N --hold-fd M. Runs the app for a while, then reports the
// pixels where what the X server shows of the window differs from what was drawn, and the frames shown.
int kv::testing::RunPartPresentChild(int argc, char** argv) {
    if (argc < 6 || !std::freopen(argv[2], "w", stderr)) return 120;
    const int report = std::atoi(argv[4]);
    const char* appArgs[] = {argv[0], "--frames", "30"};
    backend::sdl::SdlApp app(backend::sdl::SdlAppOptions::Parse(3, appArgs));
    Scene scene;
    app.Attach(scene);
    scene.app().SetTargetFrameRate(1000);  // short sleeps
    scene.CreateObject("Main Camera").AddComponent<render::Camera>().SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>().SetScaleMode(ui::Canvas::ScaleMode::ConstantPixelSize);
    ImageAt(scene, canvas, {0, 0}, {400, 300}, {0.9f, 0.8f, 0.2f, 1.0f});
    auto& blink = scene.CreateObject("Blink").AddComponent<Blink>();
    blink.image = &ImageAt(scene, canvas, {-180, 380}, {60, 40}, {1, 1, 1, 1});
    if (app.Run(scene) != 0) return 121;

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(app.window().handle(), &info) || info.subsystem != SDL_SYSWM_X11) return 122;
    Display* display = info.info.x11.display;
    XSync(display, False);
    const auto drawn = app.renderer()->ReadPixels();
    XImage* shown = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(drawn.width()),
                              static_cast<unsigned>(drawn.height()), AllPlanes, ZPixmap);
    if (!shown) return 123;
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const unsigned long pixel = XGetPixel(shown, x, y);
            const auto rgba = drawn.At(x, drawn.height() - 1 - y);  // drawn rows run from the bottom
            if (((pixel >> 16) & 0xff) != rgba[0] || ((pixel >> 8) & 0xff) != rgba[1] || (pixel & 0xff) != rgba[2]) ++differing;
        }
    XDestroyImage(shown);
    std::ostringstream line;
    line << "differing " << differing << " presented " << app.presentedFrames() << " in_part " << app.presentedInPart() << "\n";
    const std::string text = line.str();
    static_cast<void>(write(report, text.data(), text.size()));
    return 0;
}

// Frames that changed in a corner are shown in the window as that corner alone: what the X server then
// shows of the window is, pixel for pixel, the last frame drawn.
TEST(PartPresent, TheWindowShowsTheLastFrameWhenFramesAreShownOnlyWhereTheyChanged) {
    kv::testing::Xvfb server;
    if (!server.display()) GTEST_SKIP() << "no Xvfb to run a real X server";
    kv::testing::TempDir dir;
    const auto errors = dir / "stderr.txt";
    std::optional<kv::testing::ChildProcess> child;
    {
        kv::testing::ScopedEnv display("DISPLAY", *server.display());
        kv::testing::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
        // The X11 driver's libraries keep allocations no suppression can name (see the window-close test).
        const char* asan = std::getenv("ASAN_OPTIONS");
        kv::testing::ScopedEnv leaks("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
        child.emplace(std::vector<std::string>{"--part-child", errors.string()});
    }
    const auto line = child->ReadLine();
    const int status = child->Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << kv::testing::ChildProcess::Describe(status);
    ASSERT_TRUE(line.has_value());
    std::istringstream in(*line);
    std::string word;
    long differing = -1, presented = 0, inPart = 0;
    in >> word >> differing >> word >> presented >> word >> inPart;
    if (inPart == 0) GTEST_SKIP() << "this X server's GLX cannot show a part of a window's back buffer: " << *line;
    EXPECT_EQ(presented, 30);
    EXPECT_GE(inPart, 25) << "every frame after the first few changes only in the corner";
    EXPECT_EQ(differing, 0);
}
