/*
 * Flattens a render frame into coloured screen shapes and carries them through a text format. Of
 * projects each world item through the frame's camera and sizes it by its depth, while UI items,
 * already in pixels, are taken over directly. Write puts out one line per shape, led by a word for
 * its list, and Read sorts the lines back into the same lists by that word. The two must agree on
 * words and field order. Within each list the shapes keep the order in which they were met.
 */
#include "render/FrameContent.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kv::bench {
namespace {
using engine::render::CameraView;
using engine::render::MeshKind;

// About how wide a character of the UI's font is, and how tall its line, for a font size: enough to give
// texts the pixel area their glyph images cover.
constexpr float kCharWidth = 0.55f, kLineHeight = 1.2f;

struct Projector {
    glm::mat4 viewProjection;
    glm::vec2 size;
    // Half the screen height divided by the tangent of half the vertical field of view. A 960
    // pixel high screen at 60 degrees gives 960 / (2 * 0.577), about 831, so a unit length 10
    // units away covers about 83 pixels.
    float focal;  // pixels per world unit at distance 1

    Projector(const CameraView& camera, glm::ivec2 screen)
        : viewProjection(camera.projection * camera.view),
          size(screen),
          focal(static_cast<float>(screen.y) / (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f))) {}

    // Maps clip space -1..1 to 0..size with y growing upwards, so the origin is the bottom left
    // corner. The lower bound on w keeps the division finite for points at or behind the camera.
    glm::vec2 operator()(const glm::vec3& world) const {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / std::max(clip.w, 1e-6f);
        return (ndc * 0.5f + 0.5f) * size;
    }
    // Distance along the view direction, not straight to the point, which is what perspective size
    // depends on. The lower bound keeps the callers' divisions finite and positive.
    float Depth(const CameraView& camera, const glm::vec3& world) const {
        return std::max(glm::dot(world - camera.position, camera.forward), 1e-3f);
    }
};

// Widens a segment by halfWidth to both sides, at right angles to it. From (0,0) to (10,0) with
// halfWidth 2, side is (0,2) and the corners run (0,-2), (0,2), (10,2), (10,-2). A segment of no
// length has no direction, so a fixed sideways one avoids dividing by zero.
FrameContent::Quad Strip(glm::vec2 a, glm::vec2 b, float halfWidth, const glm::vec4& color) {
    glm::vec2 along = b - a;
    const float length = glm::length(along);
    const glm::vec2 side = length > 1e-6f ? glm::vec2(-along.y, along.x) / length * halfWidth : glm::vec2(halfWidth, 0.0f);
    return {{a - side, a + side, b + side, b - side}, color};
}

FrameContent::Quad Rect(glm::vec2 lo, glm::vec2 hi, const glm::vec4& color, bool textured = false) {
    return {{lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}, color, textured};
}

// Eight coordinates, four colour parts, then the texture flag as 0 or 1: the order in which the
// quad reader in Read takes them.
void Put(std::ostream& out, const char* kind, const FrameContent::Quad& q) {
    out << kind;
    for (const auto& c : q.corners) out << ' ' << c.x << ' ' << c.y;
    out << ' ' << q.color.x << ' ' << q.color.y << ' ' << q.color.z << ' ' << q.color.w << ' ' << (q.textured ? 1 : 0) << '\n';
}
}  // namespace

FrameContent FrameContent::Of(const engine::render::RenderFrame& frame) {
    FrameContent c;
    c.screen = {frame.screenWidth, frame.screenHeight};
    // Without a camera nothing in the world can be projected: the background stays at its default
    // and only the UI is collected.
    if (frame.camera) {
        const CameraView& camera = *frame.camera;
        c.background = camera.background.ToVec4();
        const Projector project(camera, c.screen);
        for (const auto& mesh : frame.meshes) {
            if (mesh.surfaces.empty()) continue;
            // The first surface's base colour stands for the whole mesh.
            const glm::vec4 color = mesh.surfaces.front().base.ToVec4();
            const glm::vec3 centre(mesh.world[3]);
            const float perUnit = project.focal / project.Depth(camera, centre);
            if (mesh.mesh == MeshKind::Sphere) {
                // The sphere has diameter 1 before scaling, so half the length of the first matrix
                // column is its world radius. This relies on an even scale.
                c.balls.push_back({project(centre), 0.5f * glm::length(glm::vec3(mesh.world[0])) * perUnit, color});
            } else if (mesh.mesh == MeshKind::Cylinder) {
                // The axis runs from -0.5 to 0.5 along local y. The width is taken at the centre's
                // depth, so the strip does not taper with distance.
                const glm::vec3 a(mesh.world * glm::vec4(0, -0.5f, 0, 1)), b(mesh.world * glm::vec4(0, 0.5f, 0, 1));
                c.links.push_back(Strip(project(a), project(b), 0.5f * glm::length(glm::vec3(mesh.world[0])) * perUnit, color));
            } else {
                // Other meshes become the upright rectangle around the eight projected corners of
                // their unit box. Starting from inverted extremes lets the first corner set both
                // bounds.
                glm::vec2 lo(1e9f), hi(-1e9f);
                for (float x : {-0.5f, 0.5f})
                    for (float y : {-0.5f, 0.5f})
                        for (float z : {-0.5f, 0.5f}) {
                            const glm::vec2 p = project(glm::vec3(mesh.world * glm::vec4(x, y, z, 1)));
                            lo = glm::min(lo, p);
                            hi = glm::max(hi, p);
                        }
                // Clipping to the screen also sorts out what lies outside: on a 540 pixel wide
                // screen, a box from x 600 to 700 ends with lo 600 and hi 540, and is dropped.
                lo = glm::max(lo, glm::vec2(0.0f));
                hi = glm::min(hi, glm::vec2(c.screen));
                if (hi.x > lo.x && hi.y > lo.y) c.solids.push_back(Rect(lo, hi, color));
            }
        }
        for (const auto& sprite : frame.sprites) {
            const glm::vec2 h = sprite.size * 0.5f;
            const auto at = [&](float x, float y) { return project(glm::vec3(sprite.world * glm::vec4(x, y, 0, 1))); };
            c.world.push_back({{at(-h.x, -h.y), at(-h.x, h.y), at(h.x, h.y), at(h.x, -h.y)}, sprite.color.ToVec4()});
        }
        for (const auto& system : frame.particleSystems)
            for (const auto& p : system.particles) {
                // A particle is a square facing the screen, whatever its orientation, sized at its
                // own depth.
                const float half = 0.5f * p.size * project.focal / project.Depth(camera, p.position);
                const glm::vec2 s = project(p.position);
                c.world.push_back(Rect(s - half, s + half, p.color.ToVec4()));
            }
        for (const auto& line : frame.lines)
            for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
                // Start width and start colour serve for the whole line, with the depth taken at
                // each segment's first point.
                const float half = 0.5f * line.startWidth * project.focal / project.Depth(camera, line.points[i]);
                c.world.push_back(Strip(project(line.points[i]), project(line.points[i + 1]), half, line.startColor.ToVec4()));
            }
        for (const auto& text : frame.texts) {
            const glm::vec3 at(text.world[3]);
            // Text height in pixels, scaled by the length of the local y axis and centred on the
            // text's position. The width counts bytes of the string.
            const float h = text.size * glm::length(glm::vec3(text.world[1])) * project.focal / project.Depth(camera, at);
            const glm::vec2 half(0.5f * kCharWidth * h * static_cast<float>(text.text.size()), 0.5f * h);
            c.world.push_back(Rect(project(at) - half, project(at) + half, text.color.ToVec4(), true));
        }
    }
    for (const auto& item : frame.ui) {
        if (item.kind == engine::render::UiDraw::Kind::Image) {
            c.ui.push_back({item.corners, item.color.ToVec4()});
            continue;
        }
        if (item.text.empty() || item.color.a <= 0.0f) continue;
        // Corners 0 and 2 are opposite, so their mean is the middle of the item. Five characters
        // at font size 20 give a box 55 wide and 24 high around it, however large the item's own
        // rectangle is.
        const glm::vec2 mid = (item.corners[0] + item.corners[2]) * 0.5f;
        const glm::vec2 half(0.5f * kCharWidth * item.fontSize * static_cast<float>(item.text.size()), 0.5f * kLineHeight * item.fontSize);
        c.ui.push_back(Rect(mid - half, mid + half, item.color.ToVec4(), true));
    }
    return c;
}

void FrameContent::Write(std::ostream& out) const {
    out << "screen " << screen.x << ' ' << screen.y << '\n';
    out << "background " << background.x << ' ' << background.y << ' ' << background.z << ' ' << background.w << '\n';
    for (const auto& b : balls)
        out << "ball " << b.centre.x << ' ' << b.centre.y << ' ' << b.radius << ' ' << b.color.x << ' ' << b.color.y << ' '
            << b.color.z << ' ' << b.color.w << '\n';
    for (const auto& q : links) Put(out, "link", q);
    for (const auto& q : solids) Put(out, "solid", q);
    for (const auto& q : world) Put(out, "world", q);
    for (const auto& q : ui) Put(out, "ui", q);
}

FrameContent FrameContent::Read(std::istream& in) {
    FrameContent c;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so the number in an error matches the line in the file.
        ++number;
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        // Takes the fields after the kind word in Put's order and appends the quad to the list
        // chosen below.
        const auto quad = [&](std::vector<Quad>& into) {
            Quad q;
            int textured = 0;
            for (auto& corner : q.corners) words >> corner.x >> corner.y;
            words >> q.color.x >> q.color.y >> q.color.z >> q.color.w >> textured;
            q.textured = textured != 0;
            into.push_back(q);
        };
        if (kind == "screen") words >> c.screen.x >> c.screen.y;
        else if (kind == "background") words >> c.background.x >> c.background.y >> c.background.z >> c.background.w;
        else if (kind == "ball") {
            Disc d;
            words >> d.centre.x >> d.centre.y >> d.radius >> d.color.x >> d.color.y >> d.color.z >> d.color.w;
            c.balls.push_back(d);
        } else if (kind == "link") quad(c.links);
        else if (kind == "solid") quad(c.solids);
        else if (kind == "world") quad(c.world);
        else if (kind == "ui") quad(c.ui);
        else words.setstate(std::ios::failbit);
        if (!words && !words.eof()) throw std::runtime_error("frame content line " + std::to_string(number) + ": " + line);
    }
    return c;
}

}  // namespace kv::bench
