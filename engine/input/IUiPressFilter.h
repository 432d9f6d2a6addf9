#pragma once
#include <glm/glm.hpp>

#include "engine/input/PointerEvent.h"

namespace kv::engine::input {

// The UI's say over presses, asked before the world sees one (the UI router implements it).
// A press it takes belongs to the UI until it lifts: its moves and its up go here, never to the world.
// The UI is asked whether or not world input is switched on.
class IUiPressFilter {
public:
    virtual ~IUiPressFilter() = default;
    // True when a raycast target of the UI lies under the point.
    virtual bool TakesPress(const glm::vec2& screen) = 0;
    // The down of a press just taken, its moves and its up.
    virtual void PressDown(const PointerEvent& event) = 0;
    virtual void PressMove(const PointerEvent& /*event*/) {}
    virtual void PressUp(const PointerEvent& event) = 0;
};

}  // namespace kv::engine::input
