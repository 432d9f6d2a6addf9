#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlSpriteAtlas.h"
#include "engine/backend/sdl/GlStreamBuffer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/ScreenBounds.h"

namespace kv::engine::backend::sdl {

class GlShapeRenderer;
class GlTextRenderer;

// Draws the UI in screen pixels, in order, at the least cost per pixel and in few draw calls (each costs a
// software rasterizer as much as thousands of pixels): plain rectangles flat (a horizontal or vertical
// fill cuts the quad itself); rounded panels and pills as nine slices, their straight parts flat and their
// corners from the sprite atlas; every other sprite, and the lines of texts, from the atlas at the size
// they are drawn, upright ones on whole pixels. Consecutive quads of one kind go in one draw call. A
// sprite too large for the atlas is drawn as its shape per pixel, a line too long by the text renderer.
class GlUiRenderer {
public:
    // What the last Draw did.
    struct Counts {
        int drawCalls = 0;
        int flatQuads = 0;
        int atlasQuads = 0;
        int perPixelShapes = 0;  // drawn without the atlas
        int texts = 0;
    };

    GlUiRenderer(GlShapeRenderer& shapes, GlTextRenderer& texts);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // The first item to draw: everything under the last opaque rectangle that covers the whole screen is
    // hidden (the world too when it is not 0).
    static std::size_t FirstShown(const std::vector<render::UiDraw>& ui, glm::ivec2 screen);

    // Sorts the items from `first` into draws and asks the atlas for the sprites and text lines they need,
    // rasterising the new ones: call it before anything of the frame is drawn on screen. The caret of a
    // focused field is drawn when shown. With `only`, just the items that can touch that box.
    void Prepare(const std::vector<render::UiDraw>& ui, std::size_t first, bool caretShown, const render::ScreenBox* only = nullptr);
    // Draws what Prepare sorted, over the screen of that size, its pixels taken to clip space and then
    // through `turn` (which may mirror them, for a picture drawn upside down).
    void Draw(glm::ivec2 screen, const glm::mat4& turn = glm::mat4(1.0f));
    // Ends a frame for the atlas.
    void EndFrame() { atlas_.EndFrame(); }

    const Counts& counts() const { return counts_; }
    const GlSpriteAtlas& atlas() const { return atlas_; }

private:
    enum class Kind { Flat, Atlas, FilledAtlas, PerPixel, Text };
    // A run of draws of one kind: vertices of the flat or atlas stream, or one item drawn on its own.
    // Exact runs meet the atlas texel for pixel.
    struct Run {
        Kind kind;
        GLuint texture = 0;
        bool exact = false;
        bool opaque = false;  // flat quads that cover what lies under them: drawn without blending
        std::size_t first = 0, count = 0;
        const render::UiDraw* item = nullptr;
        bool caret = false;  // a text drawn on its own shows its caret
    };

    void PrepareImage(const render::UiDraw& item);
    void PrepareText(const render::UiDraw& item, bool caretShown);
    Run& RunOf(Kind kind, GLuint texture = 0, bool exact = false, bool opaque = false);
    void PutFlat(const std::array<glm::vec2, 4>& corners, const glm::vec4& color);
    void PutAtlas(const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uv, const glm::vec4& color,
                  const glm::vec4& fill, GLuint texture, bool exact);

    GlShapeRenderer* shapes_;
    GlTextRenderer* texts_;
    GlSpriteAtlas atlas_;
    GlProgram flatProgram_, atlasProgram_, filledProgram_;
    GlStreamBuffer flatBuffer_, atlasBuffer_;
    std::vector<float> flat_, atlasVertices_;
    std::vector<Run> runs_;
    Counts counts_;
    GLuint exact_ = 0;  // a sampler that takes the nearest texel
};

}  // namespace kv::engine::backend::sdl
