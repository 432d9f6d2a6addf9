#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Viewport.h"

namespace kv::engine::backend::sdl {

class GlFrameTarget;
class GlMeshRenderer;
class GlShapeRenderer;
class GlTextRenderer;
class GlUiRenderer;
class GlUnlitRenderer;

// Draws each frame with OpenGL: the camera's background, the meshes lit, lines, sprites, particles and 3D
// texts over them, then the UI on top in screen pixels. The picture is drawn into a target of its own
// (GlFrameTarget: the world with a depth buffer, the UI without one) and copied into the framebuffer that
// was bound when the frame began, the window's. It needs a current GL 3.3 core (or ES 3.0) context for its
// whole life, and never swaps buffers: whoever owns the window presents the frame, so a screenshot can be
// read between the two. A frame that draws what the last one drew is not drawn again (drewLastFrame() says
// so, and there is nothing to present).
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
    void SubmitReusable(render::RenderFrame& frame) override;

    // Whether the last frame submitted was drawn; false when it showed what the one before did.
    bool drewLastFrame() const { return drewLast_; }
    // The next frame is drawn even if unchanged (the window was uncovered or resized).
    void Invalidate() { invalid_ = true; }
    // Draws every frame, changed or not (to measure the cost of drawing).
    void SetDrawUnchangedFrames(bool on) { drawUnchanged_ = on; }
    // The window showed the frame: what the back buffer holds is no longer known.
    void Presented() { backBufferDrawn_ = false; }

    // Where frames go: the framebuffer's size and the picture's place in it (a frame is drawn at its own
    // size from the picture's corner). The bars around the picture are cleared to black. Until this is
    // called the picture is the whole framebuffer, the size of each frame.
    void SetViewport(const glm::ivec2& framebuffer, const render::Viewport& picture);
    // The picture's place in the framebuffer for the last frame drawn.
    const render::Viewport& viewport() const { return picture_; }

    // The pixels of the whole framebuffer (bars included) for the frame last drawn, drawn again first when
    // the window has presented it since; empty before the first frame.
    RgbaImage ReadPixels();
    // Writes the frame last drawn as a PNG; false when there is none or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path);

    // The parts that draw meshes and the UI, to see what the last frame cost them.
    const GlMeshRenderer& meshes() const { return *meshes_; }
    const GlUiRenderer& ui() const { return *ui_; }

    // Frees the GPU objects while the context is still current; drawing afterwards does nothing. Whoever
    // owns the window calls it before the context goes (SdlApp does).
    void Release();
    bool released() const { return !meshes_; }

private:
    // Where a frame of that size goes: the framebuffer's size and the picture's place in it.
    struct Place {
        glm::ivec2 framebuffer{0};
        render::Viewport picture;
        friend bool operator==(const Place&, const Place&) = default;
    };
    Place PlaceOf(const render::RenderFrame& frame) const;
    bool Unchanged(const render::RenderFrame& frame) const;
    void Draw(const render::RenderFrame& frame);
    void DrawWorld(const render::RenderFrame& frame);
    // Copies the kept picture into the window's framebuffer, bars cleared around it.
    void Show();

    std::unique_ptr<GlMeshRenderer> meshes_;
    std::unique_ptr<GlUnlitRenderer> unlit_;
    std::unique_ptr<GlShapeRenderer> shapes_;
    std::unique_ptr<GlTextRenderer> texts_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::unique_ptr<GlFrameTarget> target_;
    GLuint window_ = 0;  // the framebuffer frames are shown in
    int width_ = 0, height_ = 0;  // of the framebuffer the last frame was drawn into
    std::optional<glm::ivec2> framebuffer_;  // as set; none: each frame's own size
    render::Viewport picture_;
    bool reportedError_ = false;
    // The frame last drawn, where and with the caret shown or not; whether the back buffer still holds it.
    std::optional<render::RenderFrame> last_;
    Place lastPlace_;
    bool lastCaret_ = false;
    bool backBufferDrawn_ = false;
    bool drewLast_ = false, invalid_ = false, drawUnchanged_ = false;
};

}  // namespace kv::engine::backend::sdl
