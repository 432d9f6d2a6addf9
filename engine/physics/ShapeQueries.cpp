/*
 * Answers geometric questions about world-space spheres and oriented boxes: bounds, nearest point,
 * overlap and ray entry. The functions at the end unpack the shape variant and pass it to a helper
 * for that shape or pair. Point and ray tests on a box first move into its own frame, where it
 * becomes a plain range per axis. Nothing is kept between calls, so each result depends on the
 * arguments alone.
 */
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kv::engine::physics::shape {
namespace {

// Joins several lambdas into one callable, so std::visit picks the one matching the shape held; a
// shape type with no matching lambda fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

glm::vec3 BoxClosest(const WorldBox& b, const glm::vec3& p) {
    // The transpose undoes the rotation only while the axes are perpendicular unit vectors. With
    // half extents of 1, local (3, 0.5, 0) clamps to (1, 0.5, 0); a point inside comes back
    // unchanged apart from rounding.
    const glm::vec3 local = glm::transpose(b.axes) * (p - b.center);
    const glm::vec3 clamped = glm::clamp(local, -b.halfExtents, b.halfExtents);
    return b.center + b.axes * clamped;
}

bool SphereSphere(const WorldSphere& a, const WorldSphere& b) {
    const glm::vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

bool SphereBox(const WorldSphere& s, const WorldBox& b) {
    const glm::vec3 d = BoxClosest(b, s.center) - s.center;
    return glm::dot(d, d) <= s.radius * s.radius;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge cross products.
bool BoxBox(const WorldBox& a, const WorldBox& b) {
    constexpr float kEps = 1e-6f;  // keeps near-parallel edge axes from reporting a false gap
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kEps;
        }
    const glm::vec3 d = b.center - a.center;
    // The centre offset in a's frame; with r, which holds b's axes in that frame, it serves all
    // fifteen tests.
    const glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i];
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // A gap exists when the centres lie further apart along the axis than both half-widths
        // together. Aligned boxes of half extent 1 are apart at 2.5 but overlap at exactly 2.
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float rb = eb[j];
        const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(dist) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The axis is a's axis i crossed with b's axis j. It is not normalised, since its
            // length scales the distance and both half-widths alike.
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

std::optional<ShapeHit> RaySphere(const WorldSphere& s, const Ray& ray) {
    const glm::vec3 m = ray.origin - s.center;
    const float c = glm::dot(m, m) - s.radius * s.radius;
    if (c < 0.0f) return std::nullopt;  // starts inside
    const float b = glm::dot(m, ray.direction);
    if (b > 0.0f) return std::nullopt;  // points away
    // Solves t*t + 2bt + c = 0, which holds only for a unit direction. From 5 units before the
    // centre of a sphere of radius 2, b = -5 and c = 21, so disc = 4 and t = 3.
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    const glm::vec3 n = ray.GetPoint(t) - s.center;
    const float len = glm::length(n);
    // At zero radius the hit point can be the centre itself, which gives no normal, so the ray's
    // reverse stands in.
    return ShapeHit{t, len > 0.0f ? n / len : -ray.direction};
}

std::optional<ShapeHit> RayBox(const WorldBox& b, const Ray& ray) {
    const glm::mat3 toLocal = glm::transpose(b.axes);
    const glm::vec3 o = toLocal * (ray.origin - b.center);
    const glm::vec3 d = toLocal * ray.direction;
    const glm::vec3& h = b.halfExtents;
    // Strict comparisons leave a start on a face outside, so a ray heading inward from there hits
    // at distance 0.
    if (std::fabs(o.x) < h.x && std::fabs(o.y) < h.y && std::fabs(o.z) < h.z) return std::nullopt;

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts beyond
        // them, otherwise the axis sets no limit. This also avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        float sign = -1.0f;  // moving along +axis, it enters through the -axis face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The ray is in the box only once it is within all three ranges, so the latest entry
        // counts and names the face hit. From x = -5 along +x with half extent 1, entry is at 4
        // and exit at 6.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
    }
    // Misses when no axis was crossed, when one range is left before another is entered, or when
    // the entry lies behind the start.
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0.0f) return std::nullopt;
    return ShapeHit{tEnter, b.axes[enterAxis] * enterSign};
}

}  // namespace

glm::vec3 Center(const WorldShape& s) {
    return std::visit([](const auto& v) { return v.center; }, s);
}

Aabb Bounds(const WorldShape& s) {
    return std::visit(Overloaded{
                          [](const WorldSphere& v) {
                              const glm::vec3 r(v.radius);
                              return Aabb{v.center - r, v.center + r};
                          },
                          [](const WorldBox& v) {
                              glm::vec3 e(0.0f);
                              // Each box axis adds its reach along every world axis. A square of
                              // half extent 1 turned by 45 degrees reaches about 0.707 + 0.707 =
                              // 1.414.
                              for (int j = 0; j < 3; ++j) e += glm::abs(v.axes[j]) * v.halfExtents[j];
                              return Aabb{v.center - e, v.center + e};
                          },
                      },
                      s);
}

glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& p) {
    return std::visit(Overloaded{
                          [&](const WorldSphere& v) {
                              const glm::vec3 d = p - v.center;
                              const float len2 = glm::dot(d, d);
                              // Returning here also covers p at the centre, so the division below
                              // never meets a zero length.
                              if (len2 <= v.radius * v.radius) return p;
                              return v.center + d * (v.radius / std::sqrt(len2));
                          },
                          [&](const WorldBox& v) { return BoxClosest(v, p); },
                      },
                      s);
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    // Mixed pairs are swapped to suit SphereBox, but two boxes keep the caller's order, because
    // rounding in BoxBox can differ when they trade places.
    return std::visit(Overloaded{
                          [](const WorldSphere& x, const WorldSphere& y) { return SphereSphere(x, y); },
                          [](const WorldSphere& x, const WorldBox& y) { return SphereBox(x, y); },
                          [](const WorldBox& x, const WorldSphere& y) { return SphereBox(y, x); },
                          [](const WorldBox& x, const WorldBox& y) { return BoxBox(x, y); },
                      },
                      a, b);
}

std::optional<ShapeHit> Raycast(const WorldShape& s, const Ray& ray) {
    // A zero direction traces no line and hits nothing. Any other is passed on at its given
    // length.
    if (glm::dot(ray.direction, ray.direction) == 0.0f) return std::nullopt;
    return std::visit(Overloaded{
                          [&](const WorldSphere& v) { return RaySphere(v, ray); },
                          [&](const WorldBox& v) { return RayBox(v, ray); },
                      },
                      s);
}

}  // namespace kv::engine::physics::shape
