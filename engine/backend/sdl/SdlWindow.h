#pragma once
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

namespace kv::engine::backend::sdl {

// The desktop window with its OpenGL 3.3 core context, made current on creation. It works on a desktop,
// under Xvfb, and with SDL_VIDEODRIVER=offscreen (EGL, no display at all). Multisampling is asked for
// and dropped when the driver has none. Construction throws std::runtime_error with SDL's reason when no
// window or context can be made.
class SdlWindow {
public:
    struct Options {
        std::string title = "Quill";
        int width = 540, height = 960;  // portrait, in window units
        bool resizable = true;
        bool hidden = false;
        int multisamples = 4;  // 0 for none
    };

    explicit SdlWindow(const Options& options);
    SdlWindow() : SdlWindow(Options{}) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    // The size in pixels of what GL draws into (larger than the window size on a high-density screen).
    glm::ivec2 drawableSize() const;
    // The size in window units, which mouse events use.
    glm::ivec2 windowSize() const;
    // Shows the frame drawn since the last call.
    void Present();
    void MakeCurrent();

private:
    bool Create(const Options& options, int multisamples);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace kv::engine::backend::sdl
