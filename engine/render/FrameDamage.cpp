/*
 * Finds the screen area to redraw by comparing two frames item by item at equal list positions and
 * adding up the screen boxes of those that differ. Between first rules out a change of screen size
 * or camera, then passes the six lists through AddDifferences, which all add to one box. As soon
 * as a differing item has no bounds, the partly filled box is dropped for the whole screen.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <vector>

namespace kv::engine::render {
namespace {
// Adds what differs between two lists of one kind of item; false when something differing has no bounds.
template <class T>
bool AddDifferences(const std::vector<T>& before, const ScreenBounds& boundsBefore, const std::vector<T>& after,
                    const ScreenBounds& boundsAfter, ScreenBox& damage) {
    const auto add = [&](const ScreenBounds& bounds, const T& item) {
        const auto box = bounds.Of(item);
        if (box) damage.Add(*box);
        return box.has_value();
    };
    // Pairing is by index, so an insertion shifts what follows: {A, B} against {X, A, B} compares
    // A with X, B with A, then B alone, and takes in all three.
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const bool inBefore = i < before.size(), inAfter = i < after.size();
        if (inBefore && inAfter && SameDrawing(before[i], after[i])) continue;
        if (inBefore && !add(boundsBefore, before[i])) return false;
        if (inAfter && !add(boundsAfter, after[i])) return false;
    }
    return true;
}
}  // namespace

ScreenBox FrameDamage::Between(const RenderFrame& before, bool caretBefore, const RenderFrame& after, bool caretAfter) {
    const ScreenBox whole = ScreenBox::Whole({after.screenWidth, after.screenHeight});
    if (before.screenWidth != after.screenWidth || before.screenHeight != after.screenHeight ||
        before.camera.has_value() != after.camera.has_value() || (before.camera && !SameDrawing(*before.camera, *after.camera)))
        return whole;
    const ScreenBounds boundsBefore(before), boundsAfter(after);
    ScreenBox damage;
    if (!AddDifferences(before.meshes, boundsBefore, after.meshes, boundsAfter, damage) ||
        !AddDifferences(before.sprites, boundsBefore, after.sprites, boundsAfter, damage) ||
        !AddDifferences(before.lines, boundsBefore, after.lines, boundsAfter, damage) ||
        !AddDifferences(before.particleSystems, boundsBefore, after.particleSystems, boundsAfter, damage) ||
        !AddDifferences(before.texts, boundsBefore, after.texts, boundsAfter, damage) ||
        !AddDifferences(before.ui, boundsBefore, after.ui, boundsAfter, damage))
        return whole;
    // Whether the caret is shown is not stored in the items, so ones that matched above can still
    // need redrawing.
    if (caretBefore != caretAfter)
        for (const auto& item : after.ui)
            if (item.caret)
                if (const auto box = boundsAfter.Of(item)) damage.Add(*box);
    return damage;
}

}  // namespace kv::engine::render
