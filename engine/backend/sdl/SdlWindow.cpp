#include "engine/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/backend/sdl/GlHeaders.h"

namespace kv::engine::backend::sdl {
namespace {
constexpr int kGpuMultisamples = 4;

// The drivers that draw nowhere have no screen to fit: their display is a made-up size.
glm::ivec2 FitToDisplay(const glm::ivec2& asked) {
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") return asked;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return asked;
    return SdlWindow::FitWithin(asked, {usable.w, usable.h});
}
}  // namespace

glm::ivec2 SdlWindow::FitWithin(const glm::ivec2& asked, const glm::ivec2& usable) {
    if (usable.x <= 0 || usable.y <= 0 || (asked.x <= usable.x && asked.y <= usable.y)) return asked;
    return render::Viewport::Letterbox(usable, asked).size();
}

bool SdlWindow::IsSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

SdlWindow::SdlWindow(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("video does not start: ") + SDL_GetError());
    pictureShape_ = options.pictureWidth > 0 && options.pictureHeight > 0
                        ? glm::ivec2(options.pictureWidth, options.pictureHeight)
                        : glm::max(glm::ivec2(options.width, options.height), glm::ivec2(1));
    const bool automatic = options.multisamples == kAutoMultisamples;
    const int asked = automatic ? kGpuMultisamples : std::max(options.multisamples, 0);
    bool made = Create(options, asked) || (asked > 0 && Create(options, 0));
    // Only a context can say what rasterises; a software one is made again without the samples.
    if (made && automatic && multisamples_ > 0 && softwareRenderer()) {
        Destroy();
        made = Create(options, 0);
    }
    if (!made) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no OpenGL 3.3 window (" + reason + ")");
    }
    // Presenting waits for the display where it can do so without halving the rate on a slow frame (a late
    // frame is shown at once rather than held for the next refresh); elsewhere the app paces itself.
    presentWaits_ = SDL_GL_SetSwapInterval(-1) == 0;
    if (!presentWaits_) SDL_GL_SetSwapInterval(0);
    watch_ = std::make_unique<X11WindowWatch>(window_);
    parts_ = std::make_unique<X11PartPresenter>(window_);
}

bool SdlWindow::Create(const Options& options, int multisamples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, std::max(options.depthBits, 0));
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisamples);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    const glm::ivec2 size = FitToDisplay({options.width, options.height});
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName_ = name ? name : "";
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    multisamples_ = samples;
    return true;
}

void SdlWindow::Destroy() {
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

SdlWindow::~SdlWindow() {
    if (destroyed()) {
        // SDL would wait for the dead window to unmap, for ever. The window, its context and the video
        // subsystem go with the process, and the watch stays to swallow what the GL library's exit still
        // sends about the window.
        X11WindowWatch::KeepToTheEnd(std::move(watch_));
        return;
    }
    Destroy();
    // A window destroyed from outside answers these with errors: they come in while the watch stands.
    if (watch_) watch_->Sync();
    watch_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

render::Viewport SdlWindow::pictureViewport() const { return render::Viewport::Letterbox(drawableSize(), pictureShape_); }

void SdlWindow::Present() {
    if (!destroyed()) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::PresentPart(const render::Viewport& part) { return !destroyed() && parts_ && parts_->Show(part); }

void SdlWindow::MakeCurrent() {
    if (!destroyed()) SDL_GL_MakeCurrent(window_, context_);
}

}  // namespace kv::engine::backend::sdl
