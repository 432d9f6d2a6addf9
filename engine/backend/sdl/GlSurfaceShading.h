#pragma once

namespace kv::engine::backend::sdl {

// The lighting every lit surface shares, meshes and ray-traced balls alike: an ambient term and one
// directional light from the upper left, in front of the board. The unlit side takes the surface's shadow
// colour, the lit side its base colour, and a specular colour adds a highlight.
inline constexpr const char* kSurfaceShading = R"(
uniform vec3 uToLight;
vec3 Shade(vec3 n, vec3 toEye, vec4 base, vec4 shadow, vec4 specular) {
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 color = mix(shadow.rgb, base.rgb, diffuse);
    vec3 halfway = normalize(uToLight + toEye);
    return color + specular.rgb * specular.a * pow(max(dot(n, halfway), 0.0), 40.0);
}
)";

}  // namespace kv::engine::backend::sdl
