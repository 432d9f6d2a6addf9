/*
 * Sizes a canvas to the screen and lays out the rects beneath it. The scale factor comes from the
 * screen and reference sizes; PlaceOnScreen writes it to the root canvas's Transform, and
 * UpdateLayout then walks down the hierarchy, handing each rect to its children. Placement comes
 * first in that order, so the walk starts from a current root Transform.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/RectTransform.h"

namespace kv::engine::ui {
namespace {
// parent: the rect of the object's parent's RectTransform, nullptr when it has none. Below a canvas no
// rect is driven by one (only a root canvas drives its rect), so those are placed without asking.
void SyncTree(const GameObject& object, const Rect* parent, bool belowCanvas) {
    // Lives in this call's frame, so the pointer passed to the children stays valid for the whole
    // recursion. An object without a RectTransform passes nullptr on, not its parent's rect.
    Rect own;
    const Rect* mine = nullptr;
    if (auto* r = object.GetComponent<RectTransform>()) {
        own = belowCanvas ? r->PlaceWithin(parent) : r->SyncWithin(parent);
        mine = &own;
    }
    const bool canvas = belowCanvas || object.GetComponent<Canvas>() != nullptr;
    for (const auto& child : object.children())
        if (!child->IsDestroyPending()) SyncTree(*child, mine, canvas);
}
}  // namespace

glm::vec2 Canvas::screenSize() const {
    const render::Screen s = render::Screen::Of(scene());
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen = screenSize();
    // The floor of 1 keeps a zero or negative reference size from breaking the divisions and
    // logarithms below.
    const float rw = std::max(reference_.x, 1.0f), rh = std::max(reference_.y, 1.0f);
    switch (mode_) {
        case ScaleMode::ConstantPixelSize:
            return 1.0f;
        case ScaleMode::Fit:
            return std::min(screen.x / rw, screen.y / rh);
        case ScaleMode::MatchWidthOrHeight: {
            const float m = std::clamp(match_, 0.0f, 1.0f);
            // Blending logarithms makes doubling and halving cancel out: width ratio 2 and height
            // ratio 0.5 with match 0.5 give a scale of 1, where a plain average would give 1.25.
            const float logW = std::log2(screen.x / rw), logH = std::log2(screen.y / rh);
            return std::exp2(logW + (logH - logW) * m);
        }
    }
    return 1.0f;
}

glm::vec2 Canvas::canvasSize() const {
    if (mode_ == ScaleMode::Fit) return reference_;
    return screenSize() / scaleFactor();
}

Rect Canvas::pixelRect() const {
    const glm::vec2 screen = screenSize();
    // With Fit, a 1080 x 2400 screen and a 1080 x 1920 reference, the scale is 1 and the bars are
    // 240 pixels each, so y is 240.
    const glm::vec2 size = canvasSize() * scaleFactor();
    return {(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f, size.x, size.y};
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject().parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() const {
    if (auto* r = gameObject().GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

void Canvas::Awake() {
    if (auto* registry = scene().GetSystem<CanvasRegistry>()) registry->Add(*this);
    rectTransform();
    PlaceOnScreen();
}

void Canvas::PlaceOnScreen() const {
    // A nested canvas keeps the place its outer canvas gives it.
    if (!isRootCanvas()) return;
    Transform& tr = transform();
    const glm::vec2 screen = screenSize();
    const float s = scaleFactor();
    tr.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    tr.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const Transform* parent = tr.parent();
    const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale cancels it: with s = 1.5 under a parent scaled by 2, the
    // local scale is 0.75. A zero parent axis skips the division.
    tr.SetLocalScale({ps.x != 0.0f ? s / ps.x : s, ps.y != 0.0f ? s / ps.y : s, ps.z != 0.0f ? 1.0f / ps.z : 1.0f});
}

void Canvas::UpdateLayout() const {
    PlaceOnScreen();
    const GameObject* above = gameObject().parent();
    const RectTransform* parent = above ? above->GetComponent<RectTransform>() : nullptr;
    if (!parent) return SyncTree(gameObject(), nullptr, false);
    const Rect pr = parent->rect();
    SyncTree(gameObject(), &pr, false);
}

}  // namespace kv::engine::ui
