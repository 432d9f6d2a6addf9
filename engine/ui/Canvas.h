#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace kv::engine::ui {

class RectTransform;

// A screen-space overlay for UI, drawn over the 3D scene. Elements are laid out in canvas units against
// a reference resolution (portrait 1080 x 1920 by default) and scaled to the screen:
// - MatchWidthOrHeight: the scale blends (logarithmically) between width/refWidth and height/refHeight by
//   matchWidthOrHeight (0 width, 1 height); the canvas covers the whole screen.
// - Fit: the scale that fits the whole reference area; the canvas keeps the reference size and sits
//   centred, letterboxed (pixelRect says where).
// - ConstantPixelSize: one canvas unit is one pixel.
// The canvas object's Transform is placed at the screen centre with that scale, so the world position of
// every UI element is its position on screen in pixels. Canvases draw in sorting order (ties: hierarchy
// order); a canvas inside another counts as part of the outer one.
class Canvas final : public ComponentT<Canvas> {
public:
    enum class ScaleMode { ConstantPixelSize, MatchWidthOrHeight, Fit };

    const glm::vec2& referenceResolution() const { return reference_; }
    void SetReferenceResolution(const glm::vec2& size) { reference_ = size; }
    ScaleMode scaleMode() const { return mode_; }
    void SetScaleMode(ScaleMode mode) { mode_ = mode; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rect's size in canvas units.
    glm::vec2 canvasSize() const;
    // The part of the screen the canvas covers, in pixels.
    Rect pixelRect() const;

    // Whether no other canvas lies above it.
    bool isRootCanvas() const;
    // The canvas's own rect (added when missing).
    RectTransform& rectTransform() const;

    // Puts the canvas object on the screen (position and scale) for the current screen size.
    void PlaceOnScreen() const;
    // Places the canvas and refreshes the Transform of every rect beneath it.
    void UpdateLayout() const;

protected:
    void Awake() override;

private:
    glm::vec2 screenSize() const;

    glm::vec2 reference_{1080.0f, 1920.0f};
    ScaleMode mode_ = ScaleMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    int sortingOrder_ = 0;
};

}  // namespace kv::engine::ui
