#pragma once

namespace kv::engine::tween {

// What a looping tween does at the end of each loop.
enum class LoopType {
    Restart,  // jumps back to the start value and plays again
    Yoyo,     // plays backwards to the start value, then forwards again
};

}  // namespace kv::engine::tween
