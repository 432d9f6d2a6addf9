#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace kv::engine::backend::sdl {

// Finds how much of a rod lies inside the opaque balls around it: a link between two pieces starts and
// ends inside them, and only the short stretch between their surfaces can ever be seen. Drawing just that
// stretch spares a software rasterizer the rest, which the balls would cover anyway.
class BuriedRods {
public:
    // The part of a rod left to draw: its middle and half its length along the axis (xyz). `buried` when
    // both its ends lie inside balls, so neither end cap can be seen.
    struct Stretch {
        glm::vec3 centre;
        glm::vec3 axis;
        bool buried = false;
    };

    // An opaque ball, which hides what lies inside it.
    struct Ball {
        glm::vec3 centre;
        float radius;
    };

    // The balls of this frame, in place of the last one's (the same ones again cost nothing).
    void SetBalls(const std::vector<Ball>& balls);

    // What is left of a rod of that radius from centre - axis to centre + axis; none when balls hide all
    // of it.
    std::optional<Stretch> Trim(const glm::vec3& centre, const glm::vec3& axis, float radius) const;

private:
    using Cell = std::uint64_t;
    Cell CellOf(const glm::vec3& p) const;
    // How far along `along` from `end` the rod stays wholly inside one of the balls near it (0: not at all).
    float InsideFrom(const glm::vec3& end, const glm::vec3& along, float radius) const;

    std::vector<Ball> balls_;
    std::unordered_map<Cell, std::vector<std::size_t>> cells_;
    float cellSize_ = 0.0f;
};

}  // namespace kv::engine::backend::sdl
