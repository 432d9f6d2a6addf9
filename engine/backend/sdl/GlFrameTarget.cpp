/*
 * Keeps one frame in a texture, picture_, with two framebuffers over it: world_, which adds depth
 * and possibly samples, and flat_, which has the texture alone. A frame goes through Prepare,
 * BindWorld, BindFlat and Show in that order, with the drawing done between the binds. Without
 * samples both framebuffers share the texture; with them BindFlat resolves one into the other.
 * Show then turns the rows over on their way to the window, by a blit or, where that window is
 * multisampled, by a textured rectangle. All of it needs the GL context current, the destructor
 * included.
 */
#include "engine/backend/sdl/GlFrameTarget.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/QuadVertices.h"

namespace kv::engine::backend::sdl {
namespace {
// The copy into a multisampled window, which a blit cannot write: one rectangle over the whole viewport,
// each pixel the texel under it.
constexpr const char* kCopyVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kCopyFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

void Check(GLenum target, const char* what) {
    if (glCheckFramebufferStatus(target) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("render: the ") + what + " target cannot be made");
}
}  // namespace

// Negates clip y, so a point at 0.25 lands at -0.25. Mirroring also reverses the winding of
// triangles, which matters to any face culling done while drawing into the target.
const glm::mat4 GlFrameTarget::kUpsideDown = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f));

GlFrameTarget::GlFrameTarget() : copy_("frame copy", kCopyVertex, kCopyFragment) {
    std::vector<float> vertices;
    const glm::vec2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (std::size_t k : kQuadTriangles) {
        // The window's top left corner (-1, 1) gets uv (0, 0), the first row kept; the bottom left
        // (-1, -1) gets (0, 1), the last.
        const glm::vec2 c = corners[k];
        // The picture is kept top row first: the copy turns it the right way up.
        vertices.insert(vertices.end(), {c.x, c.y, c.x * 0.5f + 0.5f, 0.5f - c.y * 0.5f});
    }
    glGenVertexArrays(1, &copyVao_);
    glGenBuffers(1, &copyVbo_);
    glBindVertexArray(copyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, copyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    // While bound to a unit, a sampler object overrides the filter and wrap settings of the
    // texture there.
    glGenSamplers(1, &nearest_);
    glSamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    copy_.Use();
    copy_.Set("uPicture", 0);
}

GlFrameTarget::~GlFrameTarget() {
    Free();
    glDeleteSamplers(1, &nearest_);
    glDeleteBuffers(1, &copyVbo_);
    glDeleteVertexArrays(1, &copyVao_);
}

void GlFrameTarget::Free() {
    glDeleteFramebuffers(1, &world_);
    glDeleteFramebuffers(1, &flat_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &samplesColor_);
    glDeleteTextures(1, &picture_);
    // GL ignores deletion of name 0, so Free may run before anything is made, or twice. The zeroed
    // size can't match a request, which Prepare raises to at least 1 by 1.
    world_ = flat_ = depth_ = samplesColor_ = picture_ = 0;
    size_ = glm::ivec2(0);
}

bool GlFrameTarget::Prepare(glm::ivec2 size, int samples) {
    size = glm::max(size, glm::ivec2(1));
    samples = std::max(samples, 0);
    if (size == size_ && samples == samples_ && picture_) return false;
    Free();
    // Building binds other framebuffers, so the caller's draw binding is noted here and put back
    // at the end, for reading as well.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    size_ = size;
    samples_ = samples;

    glGenTextures(1, &picture_);
    glBindTexture(GL_TEXTURE_2D, picture_);
    // Null data leaves the texels undefined, hence the true returned: the caller has to draw a
    // whole frame first.
    glTexImage2D(GL_TEXTURE_2D, 0, kNativeInternalFormat, size.x, size.y, 0, kNativeFormat, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &flat_);
    glBindFramebuffer(GL_FRAMEBUFFER, flat_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    Check(GL_FRAMEBUFFER, "picture");

    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Zero samples gives plain storage, matching the single-sampled texture. Colour and depth must
    // have equal sample counts for the framebuffer to be complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &world_);
    glBindFramebuffer(GL_FRAMEBUFFER, world_);
    if (samples > 0) {
        glGenRenderbuffers(1, &samplesColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, samplesColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, samplesColor_);
    } else {
        // The world draws straight into the kept picture.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    Check(GL_FRAMEBUFFER, "world");
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return true;
}

void GlFrameTarget::BindWorld() { glBindFramebuffer(GL_FRAMEBUFFER, world_); }

// With samples, the resolve overwrites the kept picture, so a second call after the UI is drawn
// would wipe that UI.
void GlFrameTarget::BindFlat() {
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, world_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, flat_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, flat_);
}

void GlFrameTarget::Show(GLuint framebuffer, const render::Viewport& picture, bool multisampled, const render::Viewport* part) {
    // The scissor box clips blits as well as draws.
    glDisable(GL_SCISSOR_TEST);
    if (!multisampled) {
        // Rows kept top first land in a window that keeps its rows so as a copy of each row as it is, which
        // Mesa's llvmpipe makes in a third of the time a drawn copy takes it.
        const render::Viewport from = part ? *part : render::Viewport::Whole(size_);
        // In a target 600 high, a part at y 100 and 50 high starts at kept row 450.
        const int top = size_.y - from.y - from.height;  // the part's first row as kept
        glBindFramebuffer(GL_READ_FRAMEBUFFER, flat_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // The destination's y ends are given in reverse, which makes the blit flip the rows.
        glBlitFramebuffer(from.x, top, from.x + from.width, top + from.height, picture.x + from.x, picture.y + from.y + from.height,
                          picture.x + from.x + from.width, picture.y + from.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glViewport(picture.x, picture.y, picture.width, picture.height);
    copy_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture_);
    glBindSampler(0, nearest_);
    glBindVertexArray(copyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth writes come back on, as a depth clear obeys this mask too; blending and the depth test
    // stay off.
    glDepthMask(GL_TRUE);
}

}  // namespace kv::engine::backend::sdl
