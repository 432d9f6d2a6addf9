#include "engine/backend/sdl/BuriedRods.h"

#include <algorithm>
#include <cmath>

namespace kv::engine::backend::sdl {

void BuriedRods::SetBalls(const std::vector<Ball>& balls) {
    // A board at rest or under a drag has the balls of the frame before: their index stands.
    std::size_t same = 0;
    for (const Ball& b : balls) {
        if (!(b.radius > 0.0f)) continue;
        if (same >= balls_.size() || balls_[same].centre != b.centre || balls_[same].radius != b.radius) {
            same = balls_.size() + 1;
            break;
        }
        ++same;
    }
    if (same == balls_.size()) return;
    balls_.clear();
    cells_.clear();
    float largest = 0.0f;
    for (const Ball& b : balls)
        if (b.radius > 0.0f) {
            balls_.push_back(b);
            largest = std::max(largest, b.radius);
        }
    // Cells a diameter wide: a ball reaches at most two along each axis, and is listed in every cell it
    // reaches, so an end point needs only its own.
    cellSize_ = 2.0f * largest;
    for (std::size_t i = 0; i < balls_.size(); ++i) {
        const glm::vec3 lo = glm::floor((balls_[i].centre - balls_[i].radius) / cellSize_);
        const glm::vec3 hi = glm::floor((balls_[i].centre + balls_[i].radius) / cellSize_);
        for (float x = lo.x; x <= hi.x; ++x)
            for (float y = lo.y; y <= hi.y; ++y)
                for (float z = lo.z; z <= hi.z; ++z) cells_[CellOf((glm::vec3(x, y, z) + 0.5f) * cellSize_)].push_back(i);
    }
}

BuriedRods::Cell BuriedRods::CellOf(const glm::vec3& p) const {
    const auto part = [&](float v) { return static_cast<Cell>(static_cast<std::int64_t>(std::floor(v / cellSize_)) & 0x1fffff); };
    return part(p.x) | (part(p.y) << 21) | (part(p.z) << 42);
}

float BuriedRods::InsideFrom(const glm::vec3& end, const glm::vec3& along, float radius) const {
    const auto cell = cells_.find(CellOf(end));
    if (cell == cells_.end()) return 0.0f;
    float most = 0.0f;
    for (std::size_t i : cell->second) {
        const Ball& ball = balls_[i];
        // The rod's disc at a point of its axis lies inside the ball while the disc's farthest rim does:
        // along the axis, the stretch from the end while (t + p)^2 + (q + r)^2 <= R^2, where p and q place
        // the ball's centre along and across the axis from the end.
        const glm::vec3 w = end - ball.centre;
        const float p = glm::dot(w, along);
        const float q = glm::length(w - p * along) + radius;
        const float room = ball.radius * ball.radius - q * q;
        if (room <= 0.0f || p * p > room) continue;  // the end's own disc is not inside
        most = std::max(most, std::sqrt(room) - p);
    }
    return most;
}

std::optional<BuriedRods::Stretch> BuriedRods::Trim(const glm::vec3& centre, const glm::vec3& axis, float radius) const {
    const float half = glm::length(axis);
    if (balls_.empty() || !(half > 0.0f)) return Stretch{centre, axis, false};
    const glm::vec3 u = axis / half;
    const float from = InsideFrom(centre - axis, u, radius), to = InsideFrom(centre + axis, -u, radius);
    if (from + to >= 2.0f * half) return std::nullopt;
    const glm::vec3 start = centre - axis + u * from, end = centre + axis - u * to;
    return Stretch{(start + end) * 0.5f, (end - start) * 0.5f, from > 0.0f && to > 0.0f};
}

}  // namespace kv::engine::backend::sdl
