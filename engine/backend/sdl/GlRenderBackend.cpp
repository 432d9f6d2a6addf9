/*
 * Turns submitted frames into a kept picture and copies that picture to the window's framebuffer.
 * Both submit calls ask Change what differs from the frame stored last; Draw then renders all or
 * part of it into the target, and Show copies the result out. The stored frame, its place, its
 * caret state and the kept flag must all describe the same picture, because the next comparison
 * starts from them. The part just drawn is shared too: Show copies by it and changedPart reports
 * it.
 */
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
#include "engine/render/FrameDamage.h"

namespace kv::engine::backend::sdl {
namespace {
// The caret blinks at one cycle per second of real time.
bool CaretShown(double realTime) { return std::fmod(realTime, 1.0) < 0.5; }

// Whether a field's caret is drawn in the frame.
bool CaretDrawn(const render::RenderFrame& frame) {
    // A time of 12.3 shows the caret and 12.7 hides it. Without a caret item the answer is false
    // in both halves, so the blink alone never causes a redraw.
    return CaretShown(frame.realTime) &&
           std::any_of(frame.ui.begin(), frame.ui.end(), [](const render::UiDraw& item) { return item.caret; });
}
}  // namespace

// The UI renderer is handed the shape and text renderers by reference, so both members must stay
// declared ahead of it.
GlRenderBackend::GlRenderBackend(const Options& options)
    : meshes_(std::make_unique<GlMeshRenderer>()),
      unlit_(std::make_unique<GlUnlitRenderer>()),
      shapes_(std::make_unique<GlShapeRenderer>()),
      texts_(std::make_unique<GlTextRenderer>(options.fontPath)),
      ui_(std::make_unique<GlUiRenderer>(*shapes_, *texts_)),
      target_(std::make_unique<GlFrameTarget>()) {}

// Defaulted here because the header only forward-declares the renderers, and unique_ptr needs
// their complete types to delete them.
GlRenderBackend::~GlRenderBackend() = default;

// The UI renderer goes before the shape and text renderers it was built on. Clearing the mesh
// renderer is what makes released() true, which turns later submits into no-ops.
void GlRenderBackend::Release() {
    target_.reset();
    ui_.reset();
    texts_.reset();
    shapes_.reset();
    unlit_.reset();
    meshes_.reset();
}

// The framebuffer is held to at least 1 by 1. No redraw is forced here: Change notices the new
// place at the next submit and asks for the whole picture.
void GlRenderBackend::SetViewport(const glm::ivec2& framebuffer, const render::Viewport& picture) {
    framebuffer_ = glm::max(framebuffer, glm::ivec2(1));
    picture_ = picture;
}

GlRenderBackend::Place GlRenderBackend::PlaceOf(const render::RenderFrame& frame) const {
    const glm::ivec2 size(frame.screenWidth, frame.screenHeight);
    // Only the corner of the set picture counts, as its size is replaced by the frame's: a picture
    // set at (100, 0) and 800 by 600 becomes 640 by 480 at (100, 0) for a frame of that size.
    Place place{framebuffer_.value_or(size), framebuffer_ ? picture_ : render::Viewport::Whole(size)};
    place.picture.width = size.x;
    place.picture.height = size.y;
    return place;
}

std::optional<render::ScreenBox> GlRenderBackend::Change(const render::RenderFrame& frame) {
    const render::ScreenBox whole = render::ScreenBox::Whole({frame.screenWidth, frame.screenHeight});
    // Drawing every frame in full, there is nothing to work out.
    if (!last_ || !kept_ || invalid_ || drawUnchanged_ || PlaceOf(frame) != lastPlace_) return whole;
    const render::ScreenBox damage = render::FrameDamage::Between(*last_, lastCaret_, frame, CaretDrawn(frame));
    if (damage.empty()) return std::nullopt;
    return damage;
}

void GlRenderBackend::Submit(const render::RenderFrame& frame) {
    if (released()) return;
    const auto change = Change(frame);
    drewLast_ = change.has_value();
    if (!drewLast_) return;
    Draw(frame, *change);
    // Stored only after drawing, as Change needs the earlier frame. An unchanged frame returns
    // before this and leaves the stored one in place.
    last_ = frame;
}

void GlRenderBackend::SubmitReusable(render::RenderFrame& frame) {
    if (released()) return;
    const auto change = Change(frame);
    drewLast_ = change.has_value();
    if (!drewLast_) return;
    Draw(frame, *change);
    if (!last_) last_.emplace();
    // Swapping saves a deep copy: the caller gets the earlier frame's contents back, with storage
    // to refill. A frame that was not drawn stays as the caller passed it.
    std::swap(*last_, frame);
}

std::optional<render::ScreenBox> GlRenderBackend::PartOf(const render::ScreenBox& change, glm::ivec2 size) {
    // Whole pixels round the change, within the picture.
    const render::ScreenBox part{glm::max(glm::floor(change.lo), glm::vec2(0.0f)), glm::min(glm::ceil(change.hi), glm::vec2(size))};
    // None would mean the whole picture to Draw, so a change outside the picture comes back as an
    // empty box instead.
    if (part.empty()) return part;
    const glm::vec2 extent = part.hi - part.lo;
    // In an 800 by 600 picture the limit is 240000 pixels; a change from (10.3, 20.7) to (50.2,
    // 60.1) widens to 41 by 41, or 1681, and is drawn in part.
    if (extent.x * extent.y > kMostPartial * static_cast<float>(size.x) * static_cast<float>(size.y)) return std::nullopt;
    return part;
}

void GlRenderBackend::Draw(const render::RenderFrame& frame, const render::ScreenBox& change) {
    const glm::ivec2 size(frame.screenWidth, frame.screenHeight);
    lastPlace_ = PlaceOf(frame);
    lastCaret_ = CaretDrawn(frame);
    invalid_ = false;
    // The window's own framebuffer is the one bound between frames; its samples go to the world's.
    GLint window = 0, samples = 0;
    // Asked before the target is bound below, which would replace the window's binding.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    glGetIntegerv(GL_SAMPLES, &samples);
    window_ = static_cast<GLuint>(window);
    windowSamples_ = samples;
    // The kept picture is drawn over only where the frame changed, when that is a part of it.
    if (target_->Prepare(size, samples)) kept_ = false;
    const auto part = kept_ ? PartOf(change, size) : std::nullopt;
    const render::ScreenBox* only = part ? &*part : nullptr;
    drawnPart_.reset();
    if (only)
        drawnPart_ = render::Viewport{static_cast<int>(only->lo.x), static_cast<int>(only->lo.y), static_cast<int>(only->hi.x - only->lo.x),
                                      static_cast<int>(only->hi.y - only->lo.y)};
    // A popup that covers the whole screen hides what lies under it, the world too.
    const std::size_t firstUi = GlUiRenderer::FirstShown(frame.ui, size);
    // The atlas draws new sprites into its own pages before anything of the picture is drawn.
    ui_->Prepare(frame.ui, firstUi, CaretShown(frame.realTime), only);
    picture_ = lastPlace_.picture;
    width_ = lastPlace_.framebuffer.x;
    height_ = lastPlace_.framebuffer.y;

    const render::Color bg = frame.camera ? frame.camera->background : render::Color::Black();
    glViewport(0, 0, size.x, size.y);
    if (only) {
        // The target holds the picture upside down.
        glEnable(GL_SCISSOR_TEST);
        // In a picture 600 high, a box from y 100 to 150 gives a scissor box that starts at 450
        // and is 50 high.
        glScissor(static_cast<GLint>(only->lo.x), size.y - static_cast<GLint>(only->hi.y), static_cast<GLsizei>(only->hi.x - only->lo.x),
                  static_cast<GLsizei>(only->hi.y - only->lo.y));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    if (frame.camera && firstUi == 0) {
        target_->BindWorld();
        // glClear leaves depth alone while the depth mask is off. The scissor box limits the clear
        // as well, so the kept picture survives outside it.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        render::CameraView camera = *frame.camera;
        // Multiplied on the left, the flip acts after projection. It also reverses triangle
        // winding, which DrawWorld passes on to the mesh renderer.
        camera.projection = GlFrameTarget::kUpsideDown * camera.projection;
        DrawWorld(frame, camera, only);
        target_->BindFlat();
    } else {
        target_->BindFlat();
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ui_->Draw(size, GlFrameTarget::kUpsideDown);
    ui_->EndFrame();
    texts_->EndFrame();
    // The box is in the target's pixels and would clip writes to the window wrongly.
    glDisable(GL_SCISSOR_TEST);
    kept_ = true;
    if (only) ++partialFrames_;
    Show();
    // Logged once in the backend's life, so a repeating error does not fill the log.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedError_) {
        reportedError_ = true;
        Log::Always("render: OpenGL error " + std::to_string(error) + " while drawing a frame");
    }
}

std::optional<render::Viewport> GlRenderBackend::changedPart() const {
    // The drawn part outlives an unchanged submit, so whether the last frame was drawn is checked
    // too.
    if (!drewLast_ || !drawnPart_) return std::nullopt;
    render::Viewport part = *drawnPart_;
    part.x += picture_.x;
    part.y += picture_.y;
    return part;
}

void GlRenderBackend::Show() {
    // A window that still holds the picture shown last takes only the part drawn since.
    const render::Viewport* part = backBufferDrawn_ && drawnPart_ ? &*drawnPart_ : nullptr;
    // Nothing of the picture spills into the bars: they are cleared, and the picture copied between them.
    if (!part && picture_ != render::Viewport::Whole({width_, height_})) {
        glBindFramebuffer(GL_FRAMEBUFFER, window_);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    target_->Show(window_, picture_, windowSamples_ > 0, part);
    backBufferDrawn_ = true;
}

namespace {
// The items of a list that can touch the part drawn, or all of them when the whole picture is.
template <class T>
const std::vector<T>& Touching(const std::vector<T>& all, const render::ScreenBounds& bounds, const render::ScreenBox* only,
                               std::vector<T>& kept) {
    if (!only) return all;
    kept.clear();
    for (const T& item : all) {
        const auto box = bounds.Of(item);
        // An item without a known box is kept, since it might touch the part.
        if (!box || box->Overlaps(*only)) kept.push_back(item);
    }
    return kept;
}
}  // namespace

void GlRenderBackend::DrawWorld(const render::RenderFrame& frame, const render::CameraView& camera, const render::ScreenBox* only) {
    const glm::mat4 viewProjection = camera.projection * camera.view;
    const render::ScreenBounds bounds(frame);
    meshes_->Draw(frame.meshes, camera, frame.screenHeight, true, only ? &bounds : nullptr, only);
    unlit_->DrawLines(Touching(frame.lines, bounds, only, keptLines_), camera);
    // Sprites in the world, depth-tested against the meshes; overlay ones over everything, last.
    const auto& sprites = Touching(frame.sprites, bounds, only, keptSprites_);
    const auto drawSprites = [&](bool overlay) {
        bool first = true;
        for (const auto& sprite : sprites) {
            if (sprite.overlay != overlay) continue;
            // State is set at the first matching sprite, so a pass without any changes only the
            // depth mask at its end. Sprites do not write depth, and so cannot hide what is drawn
            // later.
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
    unlit_->DrawParticles(Touching(frame.particleSystems, bounds, only, keptParticles_), camera);
    for (const auto& text : Touching(frame.texts, bounds, only, keptTexts_)) texts_->DrawWorld(text, camera, frame.screenHeight);
    drawSprites(true);
}

RgbaImage GlRenderBackend::ReadPixels() {
    if (width_ <= 0 || height_ <= 0 || released() || !last_) return {};
    // After the window has presented, its back buffer is unknown, so the kept picture is copied in
    // again before reading.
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
