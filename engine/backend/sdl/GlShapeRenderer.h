#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlStreamBuffer.h"
#include "engine/backend/sdl/SpriteShape.h"
#include "engine/render/RenderFrame.h"

namespace kv::engine::backend::sdl {

// Draws sprites as shapes evaluated per pixel with smooth edges (see SpriteShape): UI images with their
// colour, alpha and fill, and sprites standing in the world. An unknown sprite id draws a plain
// rectangle and is reported once.
class GlShapeRenderer {
public:
    GlShapeRenderer();

    // A UI image; screenToClip maps screen pixels to clip space.
    void DrawUi(const render::UiDraw& image, const glm::mat4& screenToClip);
    // A world sprite, depth-tested against the meshes.
    void DrawWorld(const render::SpriteDraw& sprite, const glm::mat4& viewProjection);
    // A shape over a quad (corners bottom-left, top-left, top-right, bottom-right) with the blend and depth
    // state the caller set.
    void Draw(const std::array<glm::vec3, 4>& corners, SpriteShape shape, const render::Color& color,
              const render::UiFill& fill, const glm::mat4& toClip);

    // The shape an id names; an unknown id is a plain rectangle, reported once.
    SpriteShape Resolve(const std::string& id);
    // A fill method as the shaders number it.
    static int FillMethodCode(render::UiFill::Method method);

private:

    GlProgram program_;
    GlStreamBuffer buffer_;
    std::vector<float> vertices_;
    std::set<std::string> reported_;
};

}  // namespace kv::engine::backend::sdl
