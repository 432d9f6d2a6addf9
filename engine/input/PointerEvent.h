#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace kv::engine::input {

enum class PointerPhase { Down, Move, Up };
enum class PointerKind { Mouse, Touch };

// One step of a mouse button or a finger on the screen. Positions are pixels with the origin at the
// bottom-left corner. A pointer is named by its kind and id together, so mouse and touch never mix.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    PointerKind kind = PointerKind::Touch;
    std::int64_t pointerId = 0;
    glm::vec2 screen{0.0f};
    // Made by the platform from an event of the other kind (a touch echoed as a mouse click, or the
    // reverse); the original reaches us too, so these are dropped.
    bool synthesized = false;
};

}  // namespace kv::engine::input
