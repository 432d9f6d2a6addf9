#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace kv::engine::backend::sdl {

// The vertices of the ray-traced shapes' quads, worked out on the CPU: each corner's clip position and
// what its fragments read, so the vertex stage only passes them on. A software rasterizer runs a vertex
// stage of any length at a cost far above what the same arithmetic costs here, once a corner for some
// thousand corners a frame.
class ImpostorVertices {
public:
    // One shape: xyz and the radius in w; a cylinder's half length along its axis; its colours.
    struct Shape {
        glm::vec4 centre;
        glm::vec4 axis;
        glm::vec4 base, shadow, specular;
    };
    // The camera and the light the corners are worked out for.
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f}, forward{0, 0, 1};
        float pixelScale = 1.0f;  // world size of a pixel at distance 1
        glm::vec3 toLight{0, 1, 0};
    };
    // Pixels of margin around a silhouette, for the soft edge.
    static constexpr float kMargin = 1.5f;
    // A cylinder whose axis is nearer than this (the sine of the angle) to the line of sight is drawn on a
    // square around it rather than on a strip along it.
    static constexpr float kSideOn = 0.3f;

    // Floats a corner of each layout: the clip position, then the values its fragments read.
    static constexpr int kShapeFloats = 4 + 3 + 5 * 4;  // world point; centre, axis, three colours
    static constexpr int kBallFloats = 4 + 2 + 3 + 3 + 4 + 4 + 1 + 3 * 4;
    static constexpr int kLinkFloats = 4 + 1 + 2 + 2 + 3 * 4;

    explicit ImpostorVertices(const View& view) : view_(view) {}

    // Four corners each, in the order kQuadTriangles takes them.
    // A sphere seen in perspective: the quad around its outline, in the plane through its centre.
    void Sphere(const Shape& s, std::vector<float>& out) const;
    // A ball (a sphere small beside its distance), shaded as seen along the line to its centre: the
    // light and the highlight's direction in the ball's frame, and how the disc maps to depth.
    void Ball(const Shape& s, std::vector<float>& out) const;
    // A cylinder or rod: a strip along its axis facing the eye, or a square when seen end on.
    void Cylinder(const Shape& s, std::vector<float>& out) const;
    // A thin rod whose ends lie inside balls, seen side on: a strip as wide as the rod, shaded across its
    // width only, as the ray-traced rod is where no end cap shows. Each corner carries where it lies across
    // the rod (1 on the outline), and the light and the highlight's direction split along the strip's side
    // and its face. False, and nothing written, for a rod seen too nearly end on for that.
    bool Link(const Shape& s, std::vector<float>& out) const;

private:
    // A cylinder as the eye sees it: its axis, the side square to the axis and the line of sight, how
    // nearly side on it is seen (the sine of the angle) and the soft edge's margin in world units.
    struct Stick {
        glm::vec3 centre, axis, along, view, side;
        float radius, half, across, margin;
    };
    Stick StickOf(const Shape& s) const;
    float PixelAt(const glm::vec3& p) const;
    static void Across(const glm::vec3& view, glm::vec3& right, glm::vec3& up);
    void PutShapeCorner(const glm::vec3& world, const Shape& s, std::vector<float>& out) const;

    View view_;
};

}  // namespace kv::engine::backend::sdl
