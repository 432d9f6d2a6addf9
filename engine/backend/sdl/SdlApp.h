#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/GlRenderBackend.h"
#include "engine/backend/sdl/SdlAppOptions.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlHapticBackend.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace kv::engine {
class Scene;
}

namespace kv::engine::backend::sdl {

// The desktop app around a scene: the window, the renderer, sound and vibration, and the frame loop.
//
//   SdlApp app(SdlAppOptions::Parse(argc, argv));
//   Scene scene;
//   app.Attach(scene);        // backends and screen size in, runtime systems installed
//   ... build the game in scene ...
//   return app.Run(scene);    // until the window closes or a --frames / --seconds limit
//
// or all of it at once with Main(), which also reads the program's own options. The scene must not
// outlive the app.
class SdlApp {
public:
    // Throws std::runtime_error when there is no window or the renderer cannot start.
    explicit SdlApp(SdlAppOptions options = {});
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    const SdlAppOptions& options() const { return options_; }
    SdlWindow& window() { return *window_; }
    const std::shared_ptr<GlRenderBackend>& renderer() const { return renderer_; }
    const std::shared_ptr<SdlAudioBackend>& audio() const { return audio_; }
    const std::shared_ptr<SdlHapticBackend>& haptics() const { return haptics_; }

    // Installs the runtime systems when missing, gives the scene the renderer and the window's size, and
    // provides the audio and haptic backends to its scopes (as audio::IAudioBackend and
    // haptics::IHapticBackend); --data becomes the scene's data folder. Once per scene; Run attaches a
    // scene that is not yet.
    void Attach(Scene& scene);

    // Steps the scene on the real clock, one frame per target-rate interval (sleeping, never spinning),
    // until the window closes, a limit is reached or Quit() is called; writes the screenshot after the last
    // frame if asked, then shuts the scene down. Only frames the renderer drew are presented: while the
    // picture stays the same, events are still read and the scene still steps, but nothing is drawn or
    // shown. The never-sleep timeout keeps the screen saver off.
    // Returns the exit code: 0, or 1 when the screenshot could not be written.
    int Run(Scene& scene);
    // Ends the loop after the frame in progress.
    void Quit() { quit_ = true; }
    // Frames shown in the window so far, and of them those shown only where they changed.
    std::int64_t presentedFrames() const { return presented_; }
    std::int64_t presentedInPart() const { return presentedInPart_; }

    // Parses the command line with the program's own options. With --help it prints the options to stdout,
    // for a bad line the error and the options to stderr, and returns the status to end with (0 and 2);
    // otherwise none, and `options` holds what the line said.
    static std::optional<int> ParseCommandLine(int argc, const char* const* argv,
                                               const std::vector<SdlAppOptions::Option>& programOptions,
                                               SdlAppOptions& options);

    // A whole desktop main: parses the command line (as above), asks check (when given) whether the program
    // can run at all, before any window opens, then makes the app and a scene, lets setup build the game and
    // runs it. Failures reach stderr, a check's reason as one line; returns 2 for a bad command line, 1 for
    // a failed check or start.
    using Setup = std::function<void(Scene&, SdlApp&)>;
    using Check = std::function<std::optional<std::string>(const SdlAppOptions&)>;
    static int Main(int argc, const char* const* argv, const std::vector<SdlAppOptions::Option>& programOptions,
                    const Setup& setup, const Check& check = {});

private:
    void PumpEvents(class SdlInput& input);
    void SyncScreen(Scene& scene, SdlInput* input);

    SdlAppOptions options_;
    std::unique_ptr<SdlWindow> window_;
    std::shared_ptr<GlRenderBackend> renderer_;
    std::shared_ptr<SdlAudioBackend> audio_;
    std::shared_ptr<SdlHapticBackend> haptics_;
    bool quit_ = false;
    std::int64_t presented_ = 0, presentedInPart_ = 0;
};

}  // namespace kv::engine::backend::sdl
