#pragma once
#include "engine/render/RenderFrame.h"
#include "engine/render/ScreenBounds.h"

namespace kv::engine::render {

// Where a frame can show other pixels than the frame before it, so a backend that kept the last picture
// need draw only there. Items are compared in place, list by list, as RenderFrame::SameDrawing compares
// them; the box holds the screen bounds of each that differs, in both frames, and of each that one frame
// has and the other not. Outside it every pixel is drawn by the same items, in the same order, as before.
class FrameDamage {
public:
    // Empty when the two draw the same picture; the whole screen when that cannot be narrowed (another
    // screen size or camera, or a differing item with no bounds). A caret shown in one and not the other
    // damages what its texts cover.
    static ScreenBox Between(const RenderFrame& before, bool caretBefore, const RenderFrame& after, bool caretAfter);
};

}  // namespace kv::engine::render
