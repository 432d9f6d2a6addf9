#pragma once

namespace kv::engine::backend::sdl {

// The vertex stage every textured or shaped quad shares: a position through one matrix, uv passed on.
inline constexpr const char* kQuadVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uMatrix;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

}  // namespace kv::engine::backend::sdl
