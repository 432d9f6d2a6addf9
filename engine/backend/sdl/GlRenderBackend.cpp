#include "engine/backend/sdl/GlRenderBackend.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlMeshRenderer.h"
#include "engine/backend/sdl/GlShapeRenderer.h"
#include "engine/backend/sdl/GlTextRenderer.h"
#include "engine/backend/sdl/GlUnlitRenderer.h"
#include "engine/backend/sdl/PngWriter.h"
#include "engine/backend/sdl/SpriteShape.h"
#include "engine/core/Log.h"

namespace kv::engine::backend::sdl {
namespace {
// The caret blinks at one cycle per second of real time.
bool CaretShown(double realTime) { return std::fmod(realTime, 1.0) < 0.5; }
}  // namespace

GlRenderBackend::GlRenderBackend(const Options& options)
    : meshes_(std::make_unique<GlMeshRenderer>()),
      unlit_(std::make_unique<GlUnlitRenderer>()),
      shapes_(std::make_unique<GlShapeRenderer>()),
      texts_(std::make_unique<GlTextRenderer>(options.fontPath)) {}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::Release() {
    texts_.reset();
    shapes_.reset();
    unlit_.reset();
    meshes_.reset();
}

void GlRenderBackend::SetViewport(const glm::ivec2& framebuffer, const render::Viewport& picture) {
    framebuffer_ = glm::max(framebuffer, glm::ivec2(1));
    picture_ = picture;
}

void GlRenderBackend::Submit(const render::RenderFrame& frame) {
    if (released()) return;
    const glm::ivec2 size(frame.screenWidth, frame.screenHeight);
    if (!framebuffer_) picture_ = render::Viewport::Whole(size);
    picture_.width = size.x;
    picture_.height = size.y;
    width_ = framebuffer_ ? framebuffer_->x : size.x;
    height_ = framebuffer_ ? framebuffer_->y : size.y;
    glDepthMask(GL_TRUE);
    const bool bars = picture_ != render::Viewport::Whole({width_, height_});
    if (bars) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Nothing of the picture spills into the bars, not even its clear.
        glEnable(GL_SCISSOR_TEST);
        glScissor(picture_.x, picture_.y, picture_.width, picture_.height);
    }
    glViewport(picture_.x, picture_.y, picture_.width, picture_.height);
    const render::Color bg = frame.camera ? frame.camera->background : render::Color::Black();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.camera) DrawWorld(frame);
    DrawUi(frame);
    texts_->EndFrame();
    if (bars) glDisable(GL_SCISSOR_TEST);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedError_) {
        reportedError_ = true;
        Log::Always("render: OpenGL error " + std::to_string(error) + " while drawing a frame");
    }
}

void GlRenderBackend::DrawWorld(const render::RenderFrame& frame) {
    const render::CameraView& camera = *frame.camera;
    meshes_->Draw(frame.meshes, camera, frame.screenHeight);
    unlit_->DrawLines(frame.lines, camera);
    if (!frame.sprites.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const glm::mat4 viewProjection = camera.projection * camera.view;
        for (const auto& sprite : frame.sprites) shapes_->DrawWorld(sprite, viewProjection);
        glDepthMask(GL_TRUE);
    }
    unlit_->DrawParticles(frame.particleSystems, camera);
    for (const auto& text : frame.texts) texts_->DrawWorld(text, camera, frame.screenHeight);
}

void GlRenderBackend::DrawUi(const render::RenderFrame& frame) {
    if (frame.ui.empty()) return;
    const glm::mat4 screenToClip =
        glm::ortho(0.0f, static_cast<float>(frame.screenWidth), 0.0f, static_cast<float>(frame.screenHeight), -1.0f, 1.0f);
    const bool caretShown = CaretShown(frame.realTime);
    for (const auto& item : frame.ui) {
        // Every item sets its own state: the text renderer switches depth and blend for 3D text.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (item.kind == render::UiDraw::Kind::Image) {
            shapes_->DrawUi(item, screenToClip);
            continue;
        }
        const auto caret = texts_->DrawUi(item, screenToClip);
        if (caret && caretShown) shapes_->Draw(*caret, SpriteShape::Rect, item.color, {}, screenToClip);
    }
}

RgbaImage GlRenderBackend::ReadPixels() const {
    if (width_ <= 0 || height_ <= 0 || released()) return {};
    RgbaImage image(width_, height_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    return image;
}

bool GlRenderBackend::SaveScreenshot(const std::filesystem::path& path) const {
    const RgbaImage image = ReadPixels();
    if (image.empty()) return false;
    if (!PngWriter::Write(path, image)) {
        Log::Always("screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace kv::engine::backend::sdl
