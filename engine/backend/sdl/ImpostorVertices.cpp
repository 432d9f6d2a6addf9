/*
 * Works out camera-facing quads for spheres, balls, cylinders and rods, and appends four corners a
 * shape to the caller's vector without clearing it. Sphere and Cylinder share one layout through
 * PutShapeCorner, while Ball and Link each have their own, so a vector should hold corners of one
 * layout only. Cylinder and Link both start from StickOf, which measures how the axis lies to the
 * line of sight. The order of the floats put out must agree with the matching float count in the
 * class and with the shader that reads them.
 */
#include "engine/backend/sdl/ImpostorVertices.h"

#include <algorithm>
#include <cmath>

namespace kv::engine::backend::sdl {
namespace {
// The quad's corners, bottom-left, top-left, top-right, bottom-right, at -1..1 on its two axes.
constexpr glm::vec2 kCorners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

// The cone from the eye that touches a ball of radius r at distance d meets the plane through its centre
// this far out.
float Outline(float r, float d) { return r * d / std::sqrt(std::max(d * d - r * r, 1e-8f)); }

void Put(std::vector<float>& out, const glm::vec4& v) { out.insert(out.end(), {v.x, v.y, v.z, v.w}); }
void Put(std::vector<float>& out, const glm::vec3& v) { out.insert(out.end(), {v.x, v.y, v.z}); }
}  // namespace

// Uses the depth along the forward axis, not the distance to the eye. With a pixelScale of 0.001,
// a point at depth 10 has pixels 0.01 wide; the clamp keeps the size positive for points beside or
// behind the eye.
float ImpostorVertices::PixelAt(const glm::vec3& p) const {
    return std::max(glm::dot(p - view_.eye, view_.forward), 1e-4f) * view_.pixelScale;
}

void ImpostorVertices::Across(const glm::vec3& view, glm::vec3& right, glm::vec3& up) {
    // A view close to vertical would be almost parallel to the y axis and leave a cross product
    // near zero to normalize, so the x axis stands in. The view must have unit length, or up would
    // not.
    right = glm::normalize(glm::cross(std::fabs(view.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), view));
    up = glm::cross(view, right);
}

void ImpostorVertices::PutShapeCorner(const glm::vec3& world, const Shape& s, std::vector<float>& out) const {
    Put(out, view_.viewProjection * glm::vec4(world, 1.0f));
    Put(out, world);
    for (const glm::vec4* v : {&s.centre, &s.axis, &s.base, &s.shadow, &s.specular}) Put(out, *v);
}

void ImpostorVertices::Sphere(const Shape& s, std::vector<float>& out) const {
    const glm::vec3 c(s.centre);
    const glm::vec3 toCentre = c - view_.eye;
    const float d = glm::length(toCentre);
    glm::vec3 right, up;
    Across(toCentre / d, right, up);
    // A ball of radius 3 at distance 5 has its outline at 3 * 5 / 4 = 3.75, so a quad of the bare
    // radius would cut its edge off.
    const float half = Outline(s.centre.w, d) + kMargin * PixelAt(c);
    for (const glm::vec2& k : kCorners) PutShapeCorner(c + (right * k.x + up * k.y) * half, s, out);
}

void ImpostorVertices::Ball(const Shape& s, std::vector<float>& out) const {
    const glm::vec3 c(s.centre);
    const float r = s.centre.w;
    const glm::vec3 toCentre = c - view_.eye;
    const float d = glm::length(toCentre);
    const glm::vec3 view = toCentre / d;
    glm::vec3 right, up;
    Across(view, right, up);
    const float outline = Outline(r, d);
    const float pixel = PixelAt(c);
    const float half = outline + kMargin * pixel;
    const glm::vec3& light = view_.toLight;
    // Halfway between the light and the direction back to the eye, which is -view.
    const glm::vec3 towards = glm::normalize(light - view);
    // The third axis of the ball's frame points at the eye, hence the minus: a light behind the
    // camera gets a positive z.
    const glm::vec3 inLight(glm::dot(light, right), glm::dot(light, up), -glm::dot(light, view));
    const glm::vec3 inHalf(glm::dot(towards, right), glm::dot(towards, up), -glm::dot(towards, view));
    const glm::mat4& vp = view_.viewProjection;
    // A w of 0 keeps the translation out of the three directions. The clip position of c + r * (a
    // * right + b * up + e * view) is then cc + a * x + b * y + e * z.
    const glm::vec4 cc = vp * glm::vec4(c, 1.0f), x = vp * glm::vec4(right * r, 0.0f), y = vp * glm::vec4(up * r, 0.0f),
                    z = vp * glm::vec4(view * r, 0.0f);
    // Regrouped so that a dot product with (1, a, b, e) yields clip z or clip w, whose quotient is
    // the depth. Here e grows away from the eye, so the visible side has a negative e.
    const glm::vec4 clipZ(cc.z, x.z, y.z, z.z), clipW(cc.w, x.w, y.w, z.w);
    for (const glm::vec2& k : kCorners) {
        Put(out, vp * glm::vec4(c + (right * k.x + up * k.y) * half, 1.0f));
        // Scaled so the outline lies at length 1: an outline of 3.75 with half = 4.125 puts the
        // edges at 1.1.
        const glm::vec2 disc = k * (half / outline);
        out.insert(out.end(), {disc.x, disc.y});
        Put(out, inLight);
        Put(out, inHalf);
        Put(out, clipZ);
        Put(out, clipW);
        out.push_back(outline / pixel);
        for (const glm::vec4* v : {&s.base, &s.shadow, &s.specular}) Put(out, *v);
    }
}

ImpostorVertices::Stick ImpostorVertices::StickOf(const Shape& s) const {
    Stick k;
    k.centre = glm::vec3(s.centre);
    k.axis = glm::vec3(s.axis);
    k.radius = s.centre.w;
    k.half = glm::length(k.axis);
    // The axis must not be zero, as its length is the divisor.
    k.along = k.axis / k.half;
    k.view = glm::normalize(k.centre - view_.eye);
    k.side = glm::cross(k.along, k.view);
    k.across = glm::length(k.side);
    // Seen exactly end on, the cross product is zero and the guard leaves side at zero. Both
    // callers test across before they use side.
    k.side /= std::max(k.across, 1e-12f);
    // A pixel covers more of the world with depth, so the farther end decides the margin for both.
    k.margin = kMargin * std::max(PixelAt(k.centre + k.axis), PixelAt(k.centre - k.axis));
    return k;
}

void ImpostorVertices::Cylinder(const Shape& s, std::vector<float>& out) const {
    const Stick k = StickOf(s);
    if (k.across < kSideOn) {
        // Seen nearly end on: a square facing the eye around all of it.
        glm::vec3 right, up;
        Across(k.view, right, up);
        for (const glm::vec2& c : kCorners) PutShapeCorner(k.centre + (right * c.x + up * c.y) * (k.half + k.radius + k.margin), s, out);
        return;
    }
    // A strip along the axis in the plane that faces the eye most, long enough for the end caps.
    const float ends = k.half + k.radius * std::fabs(glm::dot(k.along, k.view)) / k.across + k.margin;
    for (const glm::vec2& c : kCorners)
        PutShapeCorner(k.centre + k.along * (c.y * ends) + k.side * (c.x * (k.radius * 1.05f + k.margin)), s, out);
}

bool ImpostorVertices::Link(const Shape& s, std::vector<float>& out) const {
    const Stick k = StickOf(s);
    if (k.across < kSideOn) return false;
    // The face of the rod towards the eye, square to its axis and its side.
    glm::vec3 face = glm::cross(k.side, k.along);
    if (glm::dot(face, k.view) > 0.0f) face = -face;
    // The extra 5% allows for perspective, which shows a rod slightly wider than its radius.
    const float width = k.radius * 1.05f + k.margin;
    const glm::vec3 towards = glm::normalize(view_.toLight - k.view);
    // Normals on the rod's side have no part along its axis, so two components are enough for the
    // shading.
    const glm::vec2 light(glm::dot(view_.toLight, k.side), glm::dot(view_.toLight, face));
    const glm::vec2 half(glm::dot(towards, k.side), glm::dot(towards, face));
    for (const glm::vec2& c : kCorners) {
        Put(out, view_.viewProjection * glm::vec4(k.centre + k.along * (c.y * k.half) + k.side * (c.x * width), 1.0f));
        out.insert(out.end(), {c.x * width / k.radius, light.x, light.y, half.x, half.y});
        for (const glm::vec4* v : {&s.base, &s.shadow, &s.specular}) Put(out, *v);
    }
    return true;
}

}  // namespace kv::engine::backend::sdl
