#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlStreamBuffer.h"
#include "engine/backend/sdl/GlTextCache.h"
#include "engine/backend/sdl/TextLayout.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::backend::sdl {

// Draws UI texts at their exact pixel size (sharp, snapped to whole pixels when upright) and 3D texts
// rasterised at the size they appear on screen, so both stay crisp.
class GlTextRenderer {
public:
    explicit GlTextRenderer(const std::filesystem::path& fontPath);
    ~GlTextRenderer();
    GlTextRenderer(const GlTextRenderer&) = delete;
    GlTextRenderer& operator=(const GlTextRenderer&) = delete;

    // A UI text laid out in screen pixels: its lines at a pixel size, and how layout pixels map to the screen
    // (upright text lands on whole pixels, so every glyph texel meets one screen pixel).
    struct UiLayout {
        int pixelSize = 0;
        TextLayout layout;
        glm::vec2 origin{0.0f}, ux{1, 0}, uy{0, 1};
        bool upright = true;
        glm::vec3 Place(const glm::vec2& p) const;
        // The screen quad (bottom-left, top-left, top-right, bottom-right) of a line's glyph image that size.
        std::array<glm::vec3, 4> LineQuad(const TextLayout::Line& line, glm::ivec2 image) const;
        // The caret's quad after the last character.
        std::array<glm::vec3, 4> Caret() const;
    };
    UiLayout LayoutUi(const render::UiDraw& text);
    // Where a line's glyph image of that size goes in layout pixels: its bottom-left and top-right corners.
    static std::array<glm::vec2, 2> GlyphBox(const TextLayout& layout, const TextLayout::Line& line, glm::ivec2 image);

    // A UI text. Returns the caret's quad (corners as for UI draws) when the text asks for one.
    std::optional<std::array<glm::vec3, 4>> DrawUi(const render::UiDraw& text, const glm::mat4& screenToClip);
    // A 3D text, depth-tested against the meshes.
    void DrawWorld(const render::TextDraw& text, const render::CameraView& camera, int screenHeight);

    void EndFrame() { cache_.EndFrame(); }
    GlTextCache& cache() { return cache_; }

private:
    // Draws the lines of a layout made at pixelSize; place gives the quad of a line's glyph image of a
    // size in the drawing space. Exact when each glyph texel lands on one pixel.
    template <class Place>
    void DrawLayout(const TextLayout& layout, int pixelSize, const render::Color& color, const glm::mat4& toClip, Place place,
                    bool exact);

    GlTextCache cache_;
    GlProgram program_;
    GlStreamBuffer buffer_;
    std::vector<float> vertices_;
    GLuint exact_ = 0;  // a sampler that takes the nearest texel
};

}  // namespace kv::engine::backend::sdl
