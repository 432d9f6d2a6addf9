#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/input/PointerEvent.h"
#include "engine/input/PointerSource.h"

namespace kv::engine::input {

// One scripted finger (or mouse) for tests and headless runs: pushes down, move and up into a source.
// The source must outlive it.
class ScriptedPointer {
public:
    explicit ScriptedPointer(PointerSource& source, std::int64_t pointerId = 0,
                             PointerKind kind = PointerKind::Touch);

    void Down(const glm::vec2& screen);
    void Move(const glm::vec2& screen);
    // Lifts where the pointer is, or at a last position.
    void Up();
    void Up(const glm::vec2& screen);

    const glm::vec2& position() const { return position_; }

private:
    void Push(PointerPhase phase);
    PointerSource* source_;
    std::int64_t id_;
    PointerKind kind_;
    glm::vec2 position_{0.0f};
};

}  // namespace kv::engine::input
