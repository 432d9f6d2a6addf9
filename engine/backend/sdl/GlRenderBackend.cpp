#include "engine/backend/sdl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <string>


#include "engine/backend/sdl/GlFrameTarget.h"
#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlMeshRenderer.h"
#include "engine/backend/sdl/GlShapeRenderer.h"
#include "engine/backend/sdl/GlTextRenderer.h"
#include "engine/backend/sdl/GlUiRenderer.h"
#include "engine/backend/sdl/GlUnlitRenderer.h"
#include "engine/backend/sdl/PngWriter.h"
#include "engine/core/Log.h"

namespace kv::engine::backend::sdl {
namespace {
// The caret blinks at one cycle per second of real time.
bool CaretShown(double realTime) { return std::fmod(realTime, 1.0) < 0.5; }

// Whether a field's caret is drawn in the frame.
bool CaretDrawn(const render::RenderFrame& frame) {
    return CaretShown(frame.realTime) &&
           std::any_of(frame.ui.begin(), frame.ui.end(), [](const render::UiDraw& item) { return item.caret; });
}
}  // namespace

GlRenderBackend::GlRenderBackend(const Options& options)
    : meshes_(std::make_unique<GlMeshRenderer>()),
      unlit_(std::make_unique<GlUnlitRenderer>()),
      shapes_(std::make_unique<GlShapeRenderer>()),
      texts_(std::make_unique<GlTextRenderer>(options.fontPath)),
      ui_(std::make_unique<GlUiRenderer>(*shapes_, *texts_)),
      target_(std::make_unique<GlFrameTarget>()) {}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::Release() {
    target_.reset();
    ui_.reset();
    texts_.reset();
    shapes_.reset();
    unlit_.reset();
    meshes_.reset();
}

void GlRenderBackend::SetViewport(const glm::ivec2& framebuffer, const render::Viewport& picture) {
    framebuffer_ = glm::max(framebuffer, glm::ivec2(1));
    picture_ = picture;
}

GlRenderBackend::Place GlRenderBackend::PlaceOf(const render::RenderFrame& frame) const {
    const glm::ivec2 size(frame.screenWidth, frame.screenHeight);
    Place place{framebuffer_.value_or(size), framebuffer_ ? picture_ : render::Viewport::Whole(size)};
    place.picture.width = size.x;
    place.picture.height = size.y;
    return place;
}

bool GlRenderBackend::Unchanged(const render::RenderFrame& frame) const {
    return last_ && !invalid_ && !drawUnchanged_ && PlaceOf(frame) == lastPlace_ && CaretDrawn(frame) == lastCaret_ &&
           frame.SameDrawing(*last_);
}

void GlRenderBackend::Submit(const render::RenderFrame& frame) {
    if (released()) return;
    drewLast_ = !Unchanged(frame);
    if (!drewLast_) return;
    Draw(frame);
    last_ = frame;
}

void GlRenderBackend::SubmitReusable(render::RenderFrame& frame) {
    if (released()) return;
    drewLast_ = !Unchanged(frame);
    if (!drewLast_) return;
    Draw(frame);
    if (!last_) last_.emplace();
    std::swap(*last_, frame);
}

void GlRenderBackend::Draw(const render::RenderFrame& frame) {
    const glm::ivec2 size(frame.screenWidth, frame.screenHeight);
    lastPlace_ = PlaceOf(frame);
    lastCaret_ = CaretDrawn(frame);
    invalid_ = false;
    backBufferDrawn_ = true;
    // The window's own framebuffer is the one bound between frames; its samples go to the world's.
    GLint window = 0, samples = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    glGetIntegerv(GL_SAMPLES, &samples);
    window_ = static_cast<GLuint>(window);
    // A popup that covers the whole screen hides what lies under it, the world too.
    const std::size_t firstUi = GlUiRenderer::FirstShown(frame.ui, size);
    // The atlas draws new sprites into its own pages before anything of the picture is drawn.
    ui_->Prepare(frame.ui, firstUi, CaretShown(frame.realTime));
    picture_ = lastPlace_.picture;
    width_ = lastPlace_.framebuffer.x;
    height_ = lastPlace_.framebuffer.y;
    target_->Prepare(size, samples);

    const render::Color bg = frame.camera ? frame.camera->background : render::Color::Black();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    if (frame.camera && firstUi == 0) {
        target_->BindWorld();
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawWorld(frame);
        target_->BindFlat();
    } else {
        target_->BindFlat();
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ui_->Draw(size);
    ui_->EndFrame();
    texts_->EndFrame();
    Show();
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedError_) {
        reportedError_ = true;
        Log::Always("render: OpenGL error " + std::to_string(error) + " while drawing a frame");
    }
}

void GlRenderBackend::Show() {
    // Nothing of the picture spills into the bars: they are cleared, and the picture copied between them.
    if (picture_ != render::Viewport::Whole({width_, height_})) {
        glBindFramebuffer(GL_FRAMEBUFFER, window_);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    target_->Show(window_, picture_);
    backBufferDrawn_ = true;
}

void GlRenderBackend::DrawWorld(const render::RenderFrame& frame) {
    const render::CameraView& camera = *frame.camera;
    const glm::mat4 viewProjection = camera.projection * camera.view;
    meshes_->Draw(frame.meshes, camera, frame.screenHeight);
    unlit_->DrawLines(frame.lines, camera);
    // Sprites in the world, depth-tested against the meshes; overlay ones over everything, last.
    const auto drawSprites = [&](bool overlay) {
        bool first = true;
        for (const auto& sprite : frame.sprites) {
            if (sprite.overlay != overlay) continue;
            if (first) {
                overlay ? glDisable(GL_DEPTH_TEST) : glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                glDepthMask(GL_FALSE);
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                first = false;
            }
            shapes_->DrawWorld(sprite, viewProjection);
        }
        glDepthMask(GL_TRUE);
    };
    drawSprites(false);
    unlit_->DrawParticles(frame.particleSystems, camera);
    for (const auto& text : frame.texts) texts_->DrawWorld(text, camera, frame.screenHeight);
    drawSprites(true);
}

RgbaImage GlRenderBackend::ReadPixels() {
    if (width_ <= 0 || height_ <= 0 || released() || !last_) return {};
    if (!backBufferDrawn_) Show();
    RgbaImage image(width_, height_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    return image;
}

bool GlRenderBackend::SaveScreenshot(const std::filesystem::path& path) {
    const RgbaImage image = ReadPixels();
    if (image.empty()) return false;
    if (!PngWriter::Write(path, image)) {
        Log::Always("screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace kv::engine::backend::sdl
