#pragma once
#include <glm/glm.hpp>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/render/Viewport.h"

namespace kv::engine::backend::sdl {

// The picture drawn offscreen and kept between frames, then copied to the window. The world is drawn with
// a depth buffer, the UI over it without one: a software rasterizer draws rectangles far more cheaply into
// a target without depth (Mesa's llvmpipe takes its fast path for them only then), and the window itself
// needs none. What the target keeps is the last whole frame, so a frame that changes in one corner redraws
// only that corner over it. The picture is drawn into it upside down (kUpsideDown), top row first as the
// window keeps its rows, so showing it is a copy of rows. With samples, the world is drawn multisampled
// and resolved into the kept picture before the UI.
class GlFrameTarget {
public:
    GlFrameTarget();
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Makes the target that size, the world with that many samples (0: none). True when it was made anew,
    // and so holds no frame.
    bool Prepare(glm::ivec2 size, int samples);
    glm::ivec2 size() const { return size_; }

    // Binds the target with its depth buffer, for the world.
    void BindWorld();
    // Binds the kept picture alone, for the UI. A multisampled world is resolved into it first, within the
    // scissor box when the scissor test is on.
    void BindFlat();
    // Copies the kept picture into `framebuffer` at `picture` (its size the target's), the right way up,
    // with the scissor test off and without blending; that framebuffer stays bound. With `part` (picture
    // pixels from the bottom-left corner), only that part, unless the window is multisampled.
    void Show(GLuint framebuffer, const render::Viewport& picture, bool multisampled, const render::Viewport* part = nullptr);

    // What turns clip space upside down, for drawing into the target.
    static const glm::mat4 kUpsideDown;

private:
    void Free();

    glm::ivec2 size_{0};
    int samples_ = 0;
    GLuint picture_ = 0;                     // the kept frame's colours, a texture
    GLuint samplesColor_ = 0, depth_ = 0;    // renderbuffers
    GLuint world_ = 0, flat_ = 0;            // framebuffers: the world's, the picture alone
    GlProgram copy_;
    GLuint copyVao_ = 0, copyVbo_ = 0, nearest_ = 0;
};

}  // namespace kv::engine::backend::sdl
