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

    // A UI text. Returns the caret's quad (corners as for UI draws) when the text asks for one.
    std::optional<std::array<glm::vec3, 4>> DrawUi(const render::UiDraw& text, const glm::mat4& screenToClip);
    // A 3D text, depth-tested against the meshes.
    void DrawWorld(const render::TextDraw& text, const render::CameraView& camera, int screenHeight);

    void EndFrame() { cache_.EndFrame(); }
    GlTextCache& cache() { return cache_; }

private:
    // Draws the lines of a layout made at pixelSize; place maps layout pixels to the drawing space. Exact
    // when each glyph texel lands on one pixel.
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
