#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace kv::engine::ui {

class Canvas;

// The layout of a UI element inside its parent's rect: anchors (fractions of the parent rect), a pivot
// (fraction of its own rect), the anchored position (the pivot's offset from the anchor point) and the
// size delta (size beyond the anchors' span). It places the object's Transform, so world positions of UI
// objects are screen pixels (the canvas sits on the screen that way) and tweens and code may move either;
// a Transform moved directly updates the anchored position on the next read. Reparenting with the world
// position kept leaves the element where it was on screen; its size follows its anchors.
// Reads are always current; Transforms of children of a resized parent are refreshed on their next read
// and by the canvas layout each frame.
class RectTransform final : public ComponentT<RectTransform> {
public:
    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& v);
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& v) { sizeDelta_ = v; }

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& v);

    // Fills the parent: anchors at its corners, no size delta, no offset.
    void Stretch();

    // Its rect in its own local space, relative to the pivot.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // Corners in world space (screen pixels under a canvas): bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Whether a screen point lies on the rect, rotation and scale included.
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

    RectTransform* parentRect() const;
    // The canvas this element is drawn by: the outermost one above it (or on it), or nullptr.
    Canvas* canvas() const;

    // Writes the layout into the Transform (after taking up any direct move of the Transform).
    void Sync() const;
    // Syncs every rect from the canvas down to this one, so world placement is current.
    void SyncFromRoot() const;
    // Sync() for a walk down the tree that holds the rect of the parent's RectTransform (nullptr when the
    // parent has none); returns this one's rect, which its children need.
    Rect SyncWithin(const Rect* parent) const;
    // The same for a rect known not to be driven by a canvas (one below another canvas).
    Rect PlaceWithin(const Rect* parent) const;

private:
    // The rect, given the rect of the parent's RectTransform (nullptr when there is none): a rect depends
    // only on the ones above it, so a walk down works each out once instead of once per descendant.
    Rect RectWithin(const Canvas* driving, const Rect* parent) const;
    // Writes the layout into the Transform, given the parent's rect.
    void Place(const Rect* parent) const;
    // SyncFromRoot(), returning this one's rect.
    Rect SyncChain() const;
    const Canvas* drivingCanvas() const;

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100.0f};
    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec2 written_{0.0f};  // the local x, y we last wrote
    mutable bool synced_ = false;
};

}  // namespace kv::engine::ui
