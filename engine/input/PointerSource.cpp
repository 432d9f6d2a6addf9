/*
 * Holds events in arrival order between drains.
 */
#include "engine/input/PointerSource.h"

#include <utility>

namespace kv::engine::input {

void PointerSource::Push(const PointerEvent& event) {
    if (event.synthesized) return;
    queue_.push_back(event);
}

std::vector<PointerEvent> PointerSource::Drain() {
    auto out = std::move(queue_);
    // A moved-from vector has unspecified contents, so it is cleared before reuse.
    queue_.clear();
    return out;
}

}  // namespace kv::engine::input
