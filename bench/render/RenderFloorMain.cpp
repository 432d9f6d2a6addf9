// The floor under the rendered-frame benchmark: what a frame holding the same content as one of the game's
// screens costs at least on this rasterizer. It reads what quill_render_bench --content wrote (the balls,
// links, solids, world quads and UI quads in screen pixels) and draws exactly that in a window of the same
// size, the cheapest way: a window without a depth buffer, everything in painter's order, flat colour
// wherever the picture allows, the balls as shaded discs with a soft rim, textures only where the game
// samples one (its texts), blending only for what is translucent (the balls' rims, see-through quads,
// texts), every vertex in one buffer uploaded once, a handful of draw calls; then presents, paced at 60 Hz
// as the game's frame loop paces itself, so both pay the same for a frame that starts cold.
//   quill_render_floor --content FILE [--frames N]
// Prints "key value" lines: the CPU time per frame of the whole process over N frames after a few to warm
// up, the frames per second and the frames presented. Exit 0, 1 on a failed start, 2 on bad usage.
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
#include "engine/backend/sdl/FramePacer.h"
#include "engine/backend/sdl/QuadVertices.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Clock.h"
#include "render/FrameContent.h"
#include "render/ProcessUsage.h"

namespace {

using kv::bench::FrameContent;
using kv::bench::ProcessUsage;
using kv::engine::backend::sdl::GlProgram;
using kv::engine::backend::sdl::FramePacer;
using kv::engine::backend::sdl::kQuadTriangles;
using kv::engine::backend::sdl::SdlWindow;

constexpr int kWarmFrames = 10;

constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUv;  // the third part is the balls'
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv.xy;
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

// A ball: uv runs -1..1 over its square, the radius in pixels makes the one-pixel soft rim.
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

// Every vertex: position, colour, and the texture's place (quads) or the disc's place and radius (balls).
constexpr int kStride = 2 + 4 + 3;

// A run of vertices drawn in one call with one program, blended or not.
struct DrawRun {
    const GlProgram* program;
    bool blend;
    std::size_t first, count;
};

class Frame {
public:
    Frame(const GlProgram& flat, const GlProgram& textured, const GlProgram& ball)
        : flat_(&flat), textured_(&textured), ball_(&ball) {}

    void Quad(const FrameContent::Quad& q) {
        static constexpr glm::vec2 kUv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        Into(q.textured ? textured_ : flat_, q.textured || q.color.w < 1.0f);
        for (std::size_t k : kQuadTriangles)
            Put(q.corners[k], q.color, {kUv[k], 0.0f});
    }
    // Its rim is soft: blended.
    void Ball(const FrameContent::Disc& d) {
        static constexpr glm::vec2 kCorners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        Into(ball_, true);
        for (std::size_t k : kQuadTriangles) {
            const glm::vec2 c = kCorners[k];
            Put(d.centre + c * (d.radius + 1.0f), d.color, {c * (d.radius + 1.0f) / d.radius, d.radius});
        }
    }

    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<DrawRun>& runs() const { return runs_; }

private:
    void Into(const GlProgram* program, bool blend) {
        if (runs_.empty() || runs_.back().program != program || runs_.back().blend != blend)
            runs_.push_back({program, blend, vertices_.size() / kStride, 0});
        runs_.back().count += 6;
    }
    void Put(const glm::vec2& p, const glm::vec4& c, const glm::vec3& extra) {
        vertices_.insert(vertices_.end(), {p.x, p.y, c.x, c.y, c.z, c.w, extra.x, extra.y, extra.z});
    }

    const GlProgram *flat_, *textured_, *ball_;
    std::vector<float> vertices_;
    std::vector<DrawRun> runs_;
};

int Run(const Options& o) {
    std::ifstream in(o.content);
    if (!in) throw std::runtime_error("cannot read " + o.content);
    const FrameContent content = FrameContent::Read(in);
    if (content.screen.x <= 0 || content.screen.y <= 0) throw std::runtime_error(o.content + " names no screen size");

    SdlWindow::Options windowOptions;
    windowOptions.width = content.screen.x;
    windowOptions.height = content.screen.y;
    windowOptions.resizable = false;
    windowOptions.depthBits = 0;  // painter's order needs none
    SdlWindow window(windowOptions);

    GlProgram flat("floor flat", kFlatVertex, kFlatFragment), textured("floor textured", kFlatVertex, kTexturedFragment),
        ball("floor ball", kBallVertex, kBallFragment);

    // The whole frame's vertices, built once, in the order the game draws: solids, links, balls, what else
    // stands in the world, the UI.
    Frame frame(flat, textured, ball);
    for (const auto& q : content.solids) frame.Quad(q);
    for (const auto& q : content.links) frame.Quad(q);
    std::vector<FrameContent::Disc> discs = content.balls;
    // Far (high on the screen) first, so the near ones' rims blend over them.
    std::sort(discs.begin(), discs.end(), [](const auto& a, const auto& b) { return a.centre.y > b.centre.y; });
    for (const auto& d : discs) frame.Ball(d);
    for (const auto& q : content.world) frame.Quad(q);
    for (const auto& q : content.ui) frame.Quad(q);

    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.vertices().size() * sizeof(float)), frame.vertices().data(),
                 GL_STATIC_DRAW);
    std::size_t offset = 0;
    for (GLuint location : {0u, 1u, 2u}) {
        const int size = location == 0 ? 2 : location == 1 ? 4 : 3;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kStride * sizeof(float), reinterpret_cast<const void*>(offset));
        offset += static_cast<std::size_t>(size) * sizeof(float);
    }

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

    kv::engine::SteadyClock clock;
    FramePacer pacer;
    int presented = 0;
    const auto drawFrame = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(content.background.x, content.background.y, content.background.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        for (const auto& run : frame.runs()) {
            run.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            run.program->Use();
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        }
        window.Present();
        ++presented;
        const std::int64_t wait = pacer.DelayAfterFrame(clock.NowTicks(), window.presentWaitsForDisplay());
        if (wait >= 1000) SDL_Delay(static_cast<Uint32>(wait / 1000));
    };
    for (int i = 0; i < kWarmFrames; ++i) drawFrame();
    const int presentedFrom = presented;
    const double cpuFrom = ProcessUsage::CpuSeconds();
    const auto wallFrom = std::chrono::steady_clock::now();
    for (int i = 0; i < o.frames; ++i) drawFrame();
    glFinish();
    const double cpu = ProcessUsage::CpuSeconds() - cpuFrom;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallFrom).count();
    std::printf("cpu_ms_per_frame %.3f\n", cpu * 1e3 / o.frames);
    std::printf("fps %.2f\n", wall > 0.0 ? o.frames / wall : 0.0);
    std::printf("frames %d\n", o.frames);
    std::printf("presented_frames %d\n", presented - presentedFrom);
    std::printf("peak_rss_kb %ld\n", ProcessUsage::PeakRssKb());
    std::printf("draw_calls %zu\n", frame.runs().size());
    std::printf("balls %zu\nlinks %zu\nsolids %zu\nworld %zu\nui %zu\n", content.balls.size(), content.links.size(),
                content.solids.size(), content.world.size(), content.ui.size());
    glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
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
