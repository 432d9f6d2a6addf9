#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/backend/sdl/X11PartPresenter.h"
#include "engine/backend/sdl/X11WindowWatch.h"
#include "engine/render/Viewport.h"

namespace kv::engine::backend::sdl {

// The desktop window with its OpenGL 3.3 core context, made current on creation. It works on a desktop,
// under Xvfb, and with SDL_VIDEODRIVER=offscreen (EGL, no display at all). Multisampling is asked for
// and dropped when the driver has none; by default only a GPU gets it, since a software rasterizer pays
// for every sample (the renderer smooths its edges another way). Construction throws std::runtime_error
// with SDL's reason when no window or context can be made.
// The picture keeps one shape whatever the window's size (as a phone game shown on a desktop does): it is
// scaled to fit and centred, with bars beside or above it. A window asked bigger than the screen's usable
// area opens at the largest size of its shape that fits there.
class SdlWindow {
public:
    struct Options {
        std::string title = "Quill";
        int width = 540, height = 960;  // portrait, in window units
        // The shape the picture keeps; 0 takes the window's asked size.
        int pictureWidth = 0, pictureHeight = 0;
        bool resizable = true;
        bool hidden = false;
        // Samples per pixel, 0 for none; kAutoMultisamples: 4 on a GPU, none on a software rasterizer.
        int multisamples = kAutoMultisamples;
        // Bits of the depth buffer beside the colours; 0 for none. The renderer draws into a target of its
        // own that has one, and a software rasterizer pays for a window's every frame.
        int depthBits = 0;
    };
    static constexpr int kAutoMultisamples = -1;

    // Whether a GL_RENDERER string names a rasterizer that runs on the CPU.
    static bool IsSoftwareRenderer(std::string_view glRenderer);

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
    // Where the picture goes in the drawable now, in drawable pixels.
    render::Viewport pictureViewport() const;
    // The shape the picture keeps.
    glm::ivec2 pictureShape() const { return pictureShape_; }
    // The size a window asked at `asked` opens at on a display whose usable area is `usable`: as asked when
    // it fits (or the area is unknown), else the largest of its shape that does.
    static glm::ivec2 FitWithin(const glm::ivec2& asked, const glm::ivec2& usable);
    // Shows the frame drawn since the last call (nothing once the window is destroyed).
    void Present();
    // Shows only that part of the frame drawn (drawable pixels from the bottom-left corner), without
    // waiting for the display, and keeps the back buffer as it is; false where the window cannot, and
    // then Present() shows it.
    bool PresentPart(const render::Viewport& part);
    void MakeCurrent();
    // Another program destroyed the window under us (X11); the app should end as if it was closed.
    bool destroyed() const { return watch_ && watch_->gone(); }
    // Looks at one of SDL's events: true when it tells the window was destroyed from outside.
    bool Destroyed(const SDL_Event& event) { return watch_ && watch_->Destroyed(event); }

    // What the context reports as GL_RENDERER, and the samples per pixel its framebuffer has.
    const std::string& rendererName() const { return rendererName_; }
    bool softwareRenderer() const { return IsSoftwareRenderer(rendererName_); }
    int multisamples() const { return multisamples_; }
    // Whether Present() waits for the display's next refresh (showing a late frame at once).
    bool presentWaitsForDisplay() const { return presentWaits_; }

private:
    bool Create(const Options& options, int multisamples);
    void Destroy();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string rendererName_;
    int multisamples_ = 0;
    bool presentWaits_ = false;
    std::unique_ptr<X11PartPresenter> parts_;
    glm::ivec2 pictureShape_{540, 960};
    std::unique_ptr<X11WindowWatch> watch_;
};

}  // namespace kv::engine::backend::sdl
