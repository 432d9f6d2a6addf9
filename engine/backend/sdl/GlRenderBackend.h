#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/backend/sdl/RgbaImage.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Viewport.h"

namespace kv::engine::backend::sdl {

class GlMeshRenderer;
class GlShapeRenderer;
class GlTextRenderer;
class GlUnlitRenderer;

// Draws each frame with OpenGL into the current context's default framebuffer: the camera's background,
// the meshes lit, lines, sprites, particles and 3D texts over them, then the UI on top in screen pixels.
// It needs a current GL 3.3 core (or ES 3.0) context for its whole life, and never swaps buffers: whoever
// owns the window presents the frame, so a screenshot can be read between the two.
class GlRenderBackend final : public render::IRenderBackend {
public:
    struct Options {
        std::filesystem::path fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    };

    // Throws std::runtime_error when the shaders do not build.
    explicit GlRenderBackend(const Options& options);
    GlRenderBackend() : GlRenderBackend(Options{}) {}
    ~GlRenderBackend() override;

    void Submit(const render::RenderFrame& frame) override;

    // Where frames go: the framebuffer's size and the picture's place in it (a frame is drawn at its own
    // size from the picture's corner). The bars around the picture are cleared to black. Until this is
    // called the picture is the whole framebuffer, the size of each frame.
    void SetViewport(const glm::ivec2& framebuffer, const render::Viewport& picture);
    // The picture's place in the framebuffer for the last frame drawn.
    const render::Viewport& viewport() const { return picture_; }

    // The pixels of the whole framebuffer (bars included) for the frame just drawn, before the window
    // presents it; empty before the first frame.
    RgbaImage ReadPixels() const;
    // Writes the frame just drawn as a PNG; false when there is none or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path) const;

    // Frees the GPU objects while the context is still current; drawing afterwards does nothing. Whoever
    // owns the window calls it before the context goes (SdlApp does).
    void Release();
    bool released() const { return !meshes_; }

private:
    void DrawWorld(const render::RenderFrame& frame);
    void DrawUi(const render::RenderFrame& frame);

    std::unique_ptr<GlMeshRenderer> meshes_;
    std::unique_ptr<GlUnlitRenderer> unlit_;
    std::unique_ptr<GlShapeRenderer> shapes_;
    std::unique_ptr<GlTextRenderer> texts_;
    int width_ = 0, height_ = 0;  // of the framebuffer the last frame was drawn into
    std::optional<glm::ivec2> framebuffer_;  // as set; none: each frame's own size
    render::Viewport picture_;
    bool reportedError_ = false;
};

}  // namespace kv::engine::backend::sdl
