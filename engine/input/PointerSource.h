#pragma once
#include <cstddef>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace kv::engine::input {

// The one stream of pointer events, filled by the platform backend (mouse and touch together) or by a
// test script, and emptied by the touch manager once per frame.
class PointerSource {
public:
    // Queues an event; a synthesised duplicate is dropped.
    void Push(const PointerEvent& event);
    // Everything queued since the last call, in arrival order.
    std::vector<PointerEvent> Drain();
    std::size_t pending() const { return queue_.size(); }

private:
    std::vector<PointerEvent> queue_;
};

}  // namespace kv::engine::input
