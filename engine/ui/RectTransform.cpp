/*
 * Works out UI rects and writes them into Transforms. A rect depends on those above it, so rect()
 * recurses up through the parents, while SyncChain lists them and walks back down, placing each
 * one. Place settles the anchored position against the Transform's local position, using written_
 * and synced_ to notice a move made from outside. A root canvas is the exception: its size comes
 * from the canvas, which also places it.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace kv::engine::ui {

const Canvas* RectTransform::drivingCanvas() const {
    const Canvas* c = gameObject().GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Goes on to the top and overwrites found on the way, so the outermost canvas wins.
    for (GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::RectWithin(const Canvas* driving, const Rect* parent) const {
    glm::vec2 size;
    glm::vec2 pivot = pivot_;
    if (driving) {
        size = driving->canvasSize();
        pivot = glm::vec2(0.5f);
    } else if (parent) {
        // With anchors at 0 and 1 in a parent 800 wide, a sizeDelta of -20 gives 780; with equal
        // anchors the size is sizeDelta alone.
        size = sizeDelta_ + (anchorMax_ - anchorMin_) * parent->size();
    } else {
        size = sizeDelta_;
    }
    // The pivot is the local origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = drivingCanvas()) return RectWithin(c, nullptr);
    const RectTransform* p = parentRect();
    if (!p) return RectWithin(nullptr, nullptr);
    const Rect pr = p->rect();
    return RectWithin(nullptr, &pr);
}

void RectTransform::Place(const Rect* parent) const {
    Transform& tr = transform();
    glm::vec3 local = tr.localPosition();
    // The anchor point in the parent's local space.
    glm::vec2 ref(0.0f);
    // In a parent running from -400 to 400, anchors 0 and 1 with pivot 0.25 mix to 0.25, so ref.x
    // is -400 + 800 * 0.25 = -200.
    if (parent) ref = parent->min() + parent->size() * glm::mix(anchorMin_, anchorMax_, pivot_);
    // The Transform was placed before this rect first looked, or moved since we last placed it:
    // that placement wins.
    if (!synced_ || local.x != written_.x || local.y != written_.y) anchored_ = glm::vec2(local.x, local.y) - ref;
    // When only the parent's rect changed, anchored_ stays and ref moves, so the element follows
    // its anchors.
    local.x = anchored_.x + ref.x;
    local.y = anchored_.y + ref.y;
    tr.SetLocalPosition(local);
    // The next call compares with these exactly, so they must be the very values given to the
    // Transform.
    written_ = {local.x, local.y};
    synced_ = true;
}

void RectTransform::Sync() const {
    if (const Canvas* c = drivingCanvas()) {
        c->PlaceOnScreen();
        return;
    }
    const RectTransform* p = parentRect();
    if (!p) return Place(nullptr);
    const Rect pr = p->rect();
    Place(&pr);
}

Rect RectTransform::SyncWithin(const Rect* parent) const {
    if (const Canvas* c = drivingCanvas()) {
        c->PlaceOnScreen();
        return RectWithin(c, nullptr);
    }
    Place(parent);
    return RectWithin(nullptr, parent);
}

Rect RectTransform::PlaceWithin(const Rect* parent) const {
    Place(parent);
    return RectWithin(nullptr, parent);
}

Rect RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // The topmost has no parent rect; each one below gets the rect of the one above.
    Rect above;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        above = (*it)->SyncWithin(it == chain.rbegin() ? nullptr : &above);
    return above;
}

void RectTransform::SyncFromRoot() const { SyncChain(); }

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
    // Takes up any outside move first; otherwise the second Sync would see that move and overwrite
    // the v just stored.
    Sync();
    anchored_ = v;
    Sync();
}

void RectTransform::SetAnchorMin(const glm::vec2& v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(const glm::vec2& v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    Sync();  // take up any direct move first, so it is kept as an anchored position
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(const glm::vec2& v) {
    // The anchored position is kept, so a new pivot can shift the rect: with equal anchors and a
    // width of 100, going from pivot 0.5 to 0 moves the left edge from 50 before the pivot point
    // to right on it.
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::Stretch() {
    sizeDelta_ = glm::vec2(0.0f);
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetAnchoredPosition(glm::vec2(0.0f));
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    // Must come before the Transform is used, as it rewrites the local positions of this object
    // and the rects above it.
    const Rect r = SyncChain();
    const Transform& tr = transform();
    return {tr.TransformPoint({r.x, r.y, 0.0f}), tr.TransformPoint({r.x, r.y + r.height, 0.0f}),
            tr.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}), tr.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    const Rect r = SyncChain();
    const glm::mat4 toLocal = transform().WorldToLocalMatrix();
    // UI lies in its local z = 0 plane facing the viewer: drop the point straight onto it.
    const glm::vec4 local = toLocal * glm::vec4(screenPoint, transform().position().z, 1.0f);
    return r.Contains({local.x, local.y});
}

}  // namespace kv::engine::ui
