/*
 * Stops a delayed call by switching off its shared state and releasing the callback.
 */
#include "engine/tween/DelayedCallHandle.h"

namespace kv::engine::tween {

void DelayedCallHandle::Kill() {
    if (!state_) return;
    state_->active = false;
    state_->callback = nullptr;
}

}  // namespace kv::engine::tween
