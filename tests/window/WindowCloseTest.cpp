#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "durability/ChildProcess.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "window/Xvfb.h"
#include "window/WindowChildren.h"

// Xlib's macros (None, Status...) would clash with the engine's names: it comes last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

using kv::engine::backend::sdl::SdlApp;

// The child: the desktop app, through the same Main the game's own main uses, with a scene that says on
// its first frame that it is up and which X window it shows.
class ReportReady final : public kv::engine::ComponentT<ReportReady> {
public:
    SdlApp* app = nullptr;
    int fd = -1;

protected:
    void Update() override {
        if (std::exchange(reported_, true)) return;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        unsigned long window = 0;
        if (SDL_GetWindowWMInfo(app->window().handle(), &info) && info.subsystem == SDL_SYSWM_X11)
            window = static_cast<unsigned long>(info.info.x11.window);
        const std::string line = "ready " + std::to_string(window) + "\n";
        static_cast<void>(write(fd, line.data(), line.size()));
    }

private:
    bool reported_ = false;
};

}  // namespace

// argv: self --window-child STDERR SCREENSHOT --report-fd N --hold-fd M
int kv::testing::RunWindowCloseChild(int argc, char** argv) {
    if (argc < 8 || !std::freopen(argv[2], "w", stderr)) return 120;
    const int report = std::atoi(argv[5]);
    // Ends by itself after a minute; the screenshot is written only then, so a file means the close was missed.
    const char* appArgs[] = {argv[0], "--seconds", "60", "--screenshot", argv[3]};
    return SdlApp::Main(5, appArgs, {}, [report](kv::engine::Scene& scene, SdlApp& app) {
        scene.CreateObject("Main Camera").AddComponent<kv::engine::render::Camera>();
        auto& ready = scene.CreateObject("Ready").AddComponent<ReportReady>();
        ready.app = &app;
        ready.fd = report;
    });
}

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

enum class Ending { WindowManagerClose, DestroyedByAnotherProgram };

// The window closed as a window manager closes it (WM_DELETE_WINDOW), and destroyed outright by another
// program (as xdotool windowclose does, or a window manager that kills it): either way the program ends
// with status 0, at once, and nothing about X is written on stderr.
class WindowClose : public ::testing::TestWithParam<Ending> {};

TEST_P(WindowClose, TheProgramEndsWithStatusZeroAndNoXError) {
    kv::testing::Xvfb server;
    if (!server.display()) GTEST_SKIP() << "no Xvfb to run a real X server";
    kv::testing::TempDir dir;
    const auto errors = dir / "stderr.txt", shot = dir / "limit.png";
    std::optional<kv::testing::ChildProcess> child;
    {
        kv::testing::ScopedEnv display("DISPLAY", *server.display());
        kv::testing::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
        // Under the sanitizers: the libraries the X11 driver brings (D-Bus, some unloaded before the leak
        // check) keep allocations no suppression can name. The child is here for its status and its stderr;
        // the game's own leaks are checked by every other test.
        const char* asan = std::getenv("ASAN_OPTIONS");
        kv::testing::ScopedEnv leaks("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
        child.emplace(std::vector<std::string>{"--window-child", errors.string(), shot.string()});
    }
    const auto ready = child->ReadLine();
    ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << "the app did not start: " << ReadAll(errors);
    const auto window = static_cast<Window>(std::stoul(ready->substr(6)));
    ASSERT_NE(window, 0u);

    Display* x = XOpenDisplay(server.display()->c_str());
    ASSERT_NE(x, nullptr);
    if (GetParam() == Ending::WindowManagerClose) {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, window, False, NoEventMask, &close);
    } else {
        XDestroyWindow(x, window);
    }
    XSync(x, False);

    const int status = child->Wait();
    XCloseDisplay(x);
    const std::string said = ReadAll(errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << kv::testing::ChildProcess::Describe(status) << "\n" << said;
    EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
    EXPECT_EQ(said.find("X connection"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(shot)) << "it ran to its time limit instead of ending on the close";
}

INSTANTIATE_TEST_SUITE_P(Endings, WindowClose,
                         ::testing::Values(Ending::WindowManagerClose, Ending::DestroyedByAnotherProgram),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             return info.param == Ending::WindowManagerClose ? std::string("WindowManagerClose")
                                                                             : std::string("DestroyedByAnotherProgram");
                         });

}  // namespace
