// The floor under the rendered-frame benchmark: what a frame holding the same content as one of the game's
// screens costs at least on this rasterizer. It reads what quill_render_bench --content wrote (the balls,
// links, solids, world quads and UI quads in screen pixels) and draws exactly that in a window of the same
// size, the cheapest way: no depth buffer, everything in painter's order, flat colour wherever the picture
// allows, the balls as shaded discs with a soft rim, textures only where the game samples one (its texts),
// a handful of draw calls; then presents, every frame.
//   quill_render_floor --content FILE [--frames N]
// Prints "key value" lines: the CPU time per frame of the whole process over N frames after a few to warm
// up, and the frames per second. Exit 0, 1 on a failed start, 2 on bad usage.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/GlHeaders.h"
#include "engine/backend/sdl/GlProgram.h"
#include "engine/backend/sdl/GlStreamBuffer.h"
#include "engine/backend/sdl/QuadVertices.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "render/FrameContent.h"
#include "render/ProcessUsage.h"

namespace {

using kv::bench::FrameContent;
using kv::bench::ProcessUsage;
using kv::engine::backend::sdl::GlProgram;
using kv::engine::backend::sdl::GlStreamBuffer;
using kv::engine::backend::sdl::kQuadTriangles;
using kv::engine::backend::sdl::SdlWindow;

constexpr int kWarmFrames = 10;

constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

constexpr const char* kTexturedFragment = R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)";

// A ball: uv runs -1..1 over its square, aUv's third and fourth parts are unused; the radius in pixels
// makes the one-pixel soft rim.
constexpr const char* kBallVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUvRadius;
uniform mat4 uMatrix;
out vec4 vColor;
out vec3 vUvRadius;
void main() {
    vColor = aColor;
    vUvRadius = aUvRadius;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kBallFragment = R"(
precision mediump float;
in vec4 vColor;
in vec3 vUvRadius;
out vec4 fragColor;
void main() {
    float r2 = dot(vUvRadius.xy, vUvRadius.xy);
    if (r2 >= 1.0) discard;
    float lit = clamp(dot(vec3(vUvRadius.xy, sqrt(1.0 - r2)), vec3(-0.45, 0.55, 0.7)), 0.0, 1.0);
    fragColor = vec4(vColor.rgb * (0.6 + 0.4 * lit), clamp((1.0 - sqrt(r2)) * vUvRadius.z, 0.0, 1.0));
}
)";

struct Options {
    std::string content;
    int frames = 60;
};

void PutQuad(std::vector<float>& out, const FrameContent::Quad& q) {
    static constexpr glm::vec2 kUv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (std::size_t k : kQuadTriangles) {
        out.insert(out.end(), {q.corners[k].x, q.corners[k].y, q.color.x, q.color.y, q.color.z, q.color.w, kUv[k].x, kUv[k].y});
    }
}

int Run(const Options& o) {
    std::ifstream in(o.content);
    if (!in) throw std::runtime_error("cannot read " + o.content);
    const FrameContent content = FrameContent::Read(in);
    if (content.screen.x <= 0 || content.screen.y <= 0) throw std::runtime_error(o.content + " names no screen size");

    SdlWindow::Options windowOptions;
    windowOptions.width = content.screen.x;
    windowOptions.height = content.screen.y;
    windowOptions.resizable = false;
    SdlWindow window(windowOptions);
    SDL_GL_SetSwapInterval(0);

    GlProgram flat("floor flat", kFlatVertex, kFlatFragment), textured("floor textured", kFlatVertex, kTexturedFragment),
        ball("floor ball", kBallVertex, kBallFragment);
    GlStreamBuffer quads({2, 4, 2}), balls({2, 4, 3});

    // The whole frame's vertices, built once: solids, links and world quads flat, the textured ones apart.
    std::vector<float> flatWorld, flatUi, texturedWorld, texturedUi, ballVertices;
    for (const auto& q : content.solids) PutQuad(flatWorld, q);
    for (const auto& q : content.links) PutQuad(flatWorld, q);
    std::vector<FrameContent::Disc> discs = content.balls;
    // Far (high on the screen) first, so the near ones' rims blend over them.
    std::sort(discs.begin(), discs.end(), [](const auto& a, const auto& b) { return a.centre.y > b.centre.y; });
    static constexpr glm::vec2 kCorners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& d : discs)
        for (std::size_t k : kQuadTriangles) {
            const glm::vec2 c = kCorners[k];
            const glm::vec2 p = d.centre + c * (d.radius + 1.0f);
            const glm::vec2 uv = c * (d.radius + 1.0f) / d.radius;
            ballVertices.insert(ballVertices.end(), {p.x, p.y, d.color.x, d.color.y, d.color.z, d.color.w, uv.x, uv.y, d.radius});
        }
    for (const auto& q : content.world) PutQuad(q.textured ? texturedWorld : flatWorld, q);
    for (const auto& q : content.ui) PutQuad(q.textured ? texturedUi : flatUi, q);

    // Glyph-like coverage: a texture of soft stripes, sampled as the texts' are.
    std::vector<unsigned char> glyphs(64 * 16);
    for (std::size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = (i % 4) < 2 ? 255 : 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 64, 16, 0, GL_RED, GL_UNSIGNED_BYTE, glyphs.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    const glm::mat4 toClip = glm::ortho(0.0f, static_cast<float>(content.screen.x), 0.0f, static_cast<float>(content.screen.y));
    for (GlProgram* p : {&flat, &textured, &ball}) {
        p->Use();
        p->Set("uMatrix", toClip);
        p->Set("uTexture", 0);
    }
    const glm::ivec2 drawable = window.drawableSize();
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const auto drawFrame = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(content.background.x, content.background.y, content.background.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        flat.Use();
        quads.Draw(flatWorld, GL_TRIANGLES);
        ball.Use();
        balls.Draw(ballVertices, GL_TRIANGLES);
        textured.Use();
        quads.Draw(texturedWorld, GL_TRIANGLES);
        flat.Use();
        quads.Draw(flatUi, GL_TRIANGLES);
        textured.Use();
        quads.Draw(texturedUi, GL_TRIANGLES);
        window.Present();
    };
    for (int i = 0; i < kWarmFrames; ++i) drawFrame();
    const double cpuFrom = ProcessUsage::CpuSeconds();
    const auto wallFrom = std::chrono::steady_clock::now();
    for (int i = 0; i < o.frames; ++i) drawFrame();
    glFinish();
    const double cpu = ProcessUsage::CpuSeconds() - cpuFrom;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallFrom).count();
    std::printf("cpu_ms_per_frame %.3f\n", cpu * 1e3 / o.frames);
    std::printf("fps %.2f\n", wall > 0.0 ? o.frames / wall : 0.0);
    std::printf("frames %d\n", o.frames);
    std::printf("peak_rss_kb %ld\n", ProcessUsage::PeakRssKb());
    std::printf("balls %zu\nlinks %zu\nsolids %zu\nworld %zu\nui %zu\n", content.balls.size(), content.links.size(),
                content.solids.size(), content.world.size(), content.ui.size());
    glDeleteTextures(1, &texture);
    return 0;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--content") o.content = value;
        else if (flag == "--frames") o.frames = std::max(1, std::stoi(value));
        else throw std::invalid_argument("unknown option " + flag);
    }
    if (o.content.empty()) throw std::invalid_argument("--content names the file quill_render_bench wrote");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quill_render_floor: %s\nusage: quill_render_floor --content FILE [--frames N]\n", e.what());
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quill_render_floor: %s\n", e.what());
    }
    return 1;
}
