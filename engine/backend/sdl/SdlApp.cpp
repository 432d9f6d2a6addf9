/*
 * Ties a scene to the window, renderer, sound and vibration, and drives it frame by frame. Main
 * parses the options, makes the app and the scene, attaches them, lets setup build the game and
 * calls Run. Each pass of Run syncs sizes, reads events, steps the scene, shows the picture if one
 * was drawn, and sleeps. The loop ends through quit_, which a closed window or Quit() sets, or
 * through a frame or time limit.
 */
#include "engine/backend/sdl/SdlApp.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiPointerRouter.h"

namespace kv::engine::backend::sdl {

// Members are initialized in the order the class declares them: options_ first, since the window
// is made from it, and the window before the renderer, whose GL calls need a context. The argument
// has been moved from by then, so the body reads options_.
SdlApp::SdlApp(SdlAppOptions options)
    : options_(std::move(options)),
      window_(std::make_unique<SdlWindow>(options_.window)),
      renderer_(std::make_shared<GlRenderBackend>()),
      audio_(std::make_shared<SdlAudioBackend>()),
      haptics_(std::make_shared<SdlHapticBackend>()) {
    renderer_->SetDrawUnchangedFrames(options_.drawUnchangedFrames);
}

SdlApp::~SdlApp() {
    // GL objects go while their context is current; the renderer may live on in a scene, drawing nothing.
    window_->MakeCurrent();
    renderer_->Release();
}

void SdlApp::Attach(Scene& scene) {
    // Has to come first: the next line uses the RenderSystem without a null check.
    InstallRuntimeSystems(scene);
    scene.GetSystem<render::RenderSystem>()->SetBackend(renderer_);
    scene.services().ProvideAs<SdlAudioBackend, audio::IAudioBackend>(audio_);
    scene.services().ProvideAs<SdlHapticBackend, haptics::IHapticBackend>(haptics_);
    if (options_.data) scene.app().SetDataPath(*options_.data);
    // No SdlInput exists until Run makes one, so only the screen and the renderer learn the size
    // here.
    SyncScreen(scene, nullptr);
}

void SdlApp::SyncScreen(Scene& scene, SdlInput* input) {
    // The scene sees only the picture, letterboxed in whatever size the window has now.
    const glm::ivec2 drawable = window_->drawableSize();
    const render::Viewport picture = window_->pictureViewport();
    if (auto* rs = scene.GetSystem<render::RenderSystem>()) rs->screen().SetSize(picture.width, picture.height);
    renderer_->SetViewport(drawable, picture);
    // SDL gives mouse positions in window units, which differ from drawable pixels on a high-DPI
    // display, so the input is handed both sizes.
    if (input) input->SetSurface(window_->windowSize(), drawable, picture);
}

void SdlApp::PumpEvents(SdlInput& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || window_->Destroyed(event) ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
             event.window.windowID == SDL_GetWindowID(window_->handle()))) {
            quit_ = true;
            // The closing event is not passed on to the input, but the rest of the queue is still
            // drained.
            continue;
        }
        // What the window showed may be gone (uncovered, resized, restored): the next frame is drawn anew.
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: renderer_->Invalidate(); break;
                default: break;
            }
        }
        // Window events handled above come through here as well.
        input.Handle(event);
    }
    // Destroyed by another program: the errors that told us are swallowed, and the app ends as on a close.
    if (window_->destroyed()) quit_ = true;
}

int SdlApp::Run(Scene& scene) {
    // A scene that Main has already attached has this renderer as its backend and is not attached
    // a second time.
    if (auto* rs = scene.GetSystem<render::RenderSystem>(); !rs || rs->backend() != renderer_) Attach(scene);
    auto* touch = scene.GetSystem<input::TouchManager>();
    SdlInput input(touch->source(), scene.GetSystem<ui::UiPointerRouter>());
    SteadyClock clock;
    FramePacer pacer(scene.app().targetFrameRate());
    // Empty at first, so it differs from either value of keepAwake and the first pass sets the
    // screen saver. After that SDL is called only when the setting changes.
    std::optional<bool> screenSaverOff;
    std::int64_t last = clock.NowTicks(), elapsed = 0, frames = 0;
    bool firstFrame = true;
    int exitCode = 0;
    // Lets Run be entered again after an earlier quit; it also drops a Quit() made before this
    // point.
    quit_ = false;

    while (!quit_) {
        // Comes before the events, so that they are read against the window's current size.
        SyncScreen(scene, &input);
        PumpEvents(input);
        if (quit_) break;
        const bool keepAwake = scene.app().sleepTimeout() == Application::kNeverSleep;
        if (screenSaverOff != keepAwake) {
            screenSaverOff = keepAwake;
            keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        }

        const std::int64_t now = clock.NowTicks();
        // The first frame steps by 0, so time spent before the loop neither moves the scene nor
        // counts towards the seconds limit.
        const std::int64_t delta = firstFrame ? 0 : now - last;
        firstFrame = false;
        last = now;
        elapsed += delta;
        auto* rs = scene.GetSystem<render::RenderSystem>();
        // Read before the step, to tell afterwards whether this step submitted a frame. Without
        // it, drewLastFrame() could answer for an earlier one.
        const std::int64_t submitted = rs ? rs->submittedFrames() : 0;
        scene.Frame(delta);
        ++frames;
        input.SyncTextInput();
        // Only a frame the renderer drew is shown; one that looks like the last leaves the window as it is.
        const bool drawn = rs && rs->backend() == renderer_ && rs->submittedFrames() != submitted && renderer_->drewLastFrame();

        // The frame just stepped is already counted: with a limit of 3 the third pass is the last.
        // quit_ is tested again because the scene may have called Quit() during its step.
        const bool limit = quit_ || (options_.frames && frames >= *options_.frames) ||
                           (options_.seconds && TicksToSeconds(elapsed) >= *options_.seconds);
        // Taken before the window is presented, as a buffer swap leaves the back buffer's contents
        // undefined. A failure changes only the exit code; the frame is still shown.
        if (limit && options_.screenshot && !renderer_->SaveScreenshot(*options_.screenshot)) exitCode = 1;
        // A frame drawn only where it changed is shown only there, where the window can.
        bool shownInPart = false;
        if (drawn) {
            const auto part = renderer_->changedPart();
            // No changed part, or a window that cannot show one, falls back to presenting the
            // whole picture.
            shownInPart = part && window_->PresentPart(*part);
            if (!shownInPart) {
                window_->Present();
                renderer_->Presented();
            }
            // Counts both kinds: ten frames shown, four of them in part, give 10 and 4.
            ++presented_;
            if (shownInPart) ++presentedInPart_;
        }
        // Placed after presenting, so the last frame is seen, and before the delay, so the exit
        // does not wait.
        if (limit) break;

        // Asked for on every pass, as the scene may change its rate while running.
        pacer.SetTargetFrameRate(scene.app().targetFrameRate());
        // The flag is true only when a full present has itself waited for the display. A frame
        // skipped or shown in part leaves all the waiting to the pacer.
        const std::int64_t wait = pacer.DelayAfterFrame(clock.NowTicks(), drawn && !shownInPart && window_->presentWaitsForDisplay());
        // Ticks are microseconds and SDL_Delay takes milliseconds: 16667 sleeps 16 ms, and the
        // remainder is dropped. Below 1000 there is no sleep.
        if (wait >= 1000) SDL_Delay(static_cast<Uint32>(wait / 1000));
    }
    scene.Shutdown();
    return exitCode;
}

std::optional<int> SdlApp::ParseCommandLine(int argc, const char* const* argv,
                                            const std::vector<SdlAppOptions::Option>& programOptions,
                                            SdlAppOptions& options) {
    // The name shown in the usage text is the bare file name: "/usr/bin/app" becomes "app". argv
    // may be empty or start with null, hence the fallback.
    const std::string program = argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "quill";
    try {
        options = SdlAppOptions::Parse(argc, argv, programOptions);
    } catch (const std::exception& e) {
        Log::Always(std::string("command line: ") + e.what());
        std::fputs(SdlAppOptions::Usage(program, programOptions).c_str(), stderr);
        return 2;
    }
    if (!options.help) return std::nullopt;
    std::fputs(SdlAppOptions::Usage(program, programOptions).c_str(), stdout);
    return 0;
}

int SdlApp::Main(int argc, const char* const* argv, const std::vector<SdlAppOptions::Option>& programOptions,
                 const Setup& setup, const Check& check) {
    SdlAppOptions options;
    // Tests whether a status is present, not its value, so the 0 returned for help ends the
    // program too.
    if (auto stop = ParseCommandLine(argc, argv, programOptions, options)) return *stop;
    try {
        if (check)
            if (auto reason = check(options)) {
                Log::Always(*reason);
                return 1;
            }
        // Declared before the scene so that it is destroyed after it, also when an exception
        // unwinds both.
        SdlApp app(std::move(options));
        Scene scene;
        // Done before setup, which can then rely on the runtime systems and the backends being
        // there.
        app.Attach(scene);
        if (setup) setup(scene, app);
        return app.Run(scene);
    } catch (const std::exception& e) {
        Log::Always(std::string("the app stops: ") + e.what());
        return 1;
    }
}

}  // namespace kv::engine::backend::sdl
