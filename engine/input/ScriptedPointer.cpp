/*
 * Each call pushes one event at once, at the stored position. The order is not checked here, so a
 * script must send the down before its moves and its up.
 */
#include "engine/input/ScriptedPointer.h"

namespace kv::engine::input {

ScriptedPointer::ScriptedPointer(PointerSource& source, std::int64_t pointerId, PointerKind kind)
    : source_(&source), id_(pointerId), kind_(kind) {}

// Passed as not synthesized, or the source would drop it.
void ScriptedPointer::Push(PointerPhase phase) { source_->Push(PointerEvent{phase, kind_, id_, position_, false}); }

void ScriptedPointer::Down(const glm::vec2& screen) {
    position_ = screen;
    Push(PointerPhase::Down);
}

void ScriptedPointer::Move(const glm::vec2& screen) {
    position_ = screen;
    Push(PointerPhase::Move);
}

void ScriptedPointer::Up() { Push(PointerPhase::Up); }

void ScriptedPointer::Up(const glm::vec2& screen) {
    position_ = screen;
    Push(PointerPhase::Up);
}

}  // namespace kv::engine::input
