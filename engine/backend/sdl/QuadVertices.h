#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace kv::engine::backend::sdl {

// One vertex of a textured quad: position then uv, as the quad programs read them.
inline void PutVertex(std::vector<float>& out, const glm::vec3& p, float u, float v) {
    out.insert(out.end(), {p.x, p.y, p.z, u, v});
}

// A quad's corners, bottom-left, top-left, top-right, bottom-right, in the order its two triangles take them.
inline constexpr std::size_t kQuadTriangles[] = {0, 1, 2, 0, 2, 3};

// A quad given bottom-left, top-left, top-right, bottom-right as two triangles; images stored top row first
// take their v flipped.
inline void PutQuad(std::vector<float>& out, const std::array<glm::vec3, 4>& c, bool flipV = false) {
    const float v0 = flipV ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const glm::vec2 uv[] = {{0, v0}, {0, v1}, {1, v1}, {1, v0}};
    for (std::size_t k : kQuadTriangles) PutVertex(out, c[k], uv[k].x, uv[k].y);
}

}  // namespace kv::engine::backend::sdl
