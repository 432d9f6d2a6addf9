#pragma once

namespace kv::engine::render {

// Where text sits in its box (UI) or around its origin (3D text).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

}  // namespace kv::engine::render
