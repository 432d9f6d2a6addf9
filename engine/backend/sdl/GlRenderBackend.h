#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/RgbaImage.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/ScreenBounds.h"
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
// so, and there is nothing to present). One that differs from it in a part of the picture (a small effect
// looping, the blink of a caret) is drawn only there, over the kept picture, with the scissor box round
// the change (render::FrameDamage) and only the items that can touch it: the same pixels as drawing it
// all, at a fraction of the cost. A window whose back buffer still holds the picture shown last gets
// only that part copied into it.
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
    // Draws every frame, changed or not, and each in full (to measure the cost of drawing).
    void SetDrawUnchangedFrames(bool on) { drawUnchanged_ = on; }
    // Frames drawn so far only where they changed.
    std::int64_t partialFrames() const { return partialFrames_; }

    // The share of the picture past which a change is drawn in full rather than in part.
    static constexpr float kMostPartial = 0.5f;
    // The window showed the frame: what the back buffer holds is no longer known.
    void Presented() { backBufferDrawn_ = false; }
    // Where the frame just drawn differs from the one drawn before it, in the window's pixels, when it was
    // drawn only there: a window that can show that part alone, keeping its back buffer, need show no more
    // (and then is not Presented()).
    std::optional<render::Viewport> changedPart() const;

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
    // Where the frame must be drawn: none when it shows what the last did, the whole screen when it is drawn
    // in full.
    std::optional<render::ScreenBox> Change(const render::RenderFrame& frame);
    // The part of the picture to draw for a change, in whole pixels; none when that is much of it.
    static std::optional<render::ScreenBox> PartOf(const render::ScreenBox& change, glm::ivec2 size);
    void Draw(const render::RenderFrame& frame, const render::ScreenBox& change);
    // Only what can touch `only`, when given; seen by `camera`, the frame's drawn upside down.
    void DrawWorld(const render::RenderFrame& frame, const render::CameraView& camera, const render::ScreenBox* only);
    // Copies the kept picture into the window's framebuffer, bars cleared around it.
    void Show();

    std::unique_ptr<GlMeshRenderer> meshes_;
    std::unique_ptr<GlUnlitRenderer> unlit_;
    std::unique_ptr<GlShapeRenderer> shapes_;
    std::unique_ptr<GlTextRenderer> texts_;
    std::unique_ptr<GlUiRenderer> ui_;
    std::unique_ptr<GlFrameTarget> target_;
    GLuint window_ = 0;  // the framebuffer frames are shown in, and its samples
    int windowSamples_ = 0;
    int width_ = 0, height_ = 0;  // of the framebuffer the last frame was drawn into
    std::optional<glm::ivec2> framebuffer_;  // as set; none: each frame's own size
    render::Viewport picture_;
    bool reportedError_ = false;
    // The frame last drawn, where and with the caret shown or not; whether the window's back buffer still
    // holds the picture as last copied into it.
    std::optional<render::RenderFrame> last_;
    Place lastPlace_;
    bool lastCaret_ = false;
    bool backBufferDrawn_ = false;
    bool drewLast_ = false, invalid_ = false, drawUnchanged_ = false;
    bool kept_ = false;  // the target holds the frame last drawn, all of it
    std::optional<render::Viewport> drawnPart_;  // of the picture, when the last frame was drawn in part
    std::int64_t partialFrames_ = 0;
    // The world's items drawn in a part of the picture; kept for their storage.
    std::vector<render::LineDraw> keptLines_;
    std::vector<render::SpriteDraw> keptSprites_;
    std::vector<render::ParticleSystemDraw> keptParticles_;
    std::vector<render::TextDraw> keptTexts_;
};

}  // namespace kv::engine::backend::sdl
