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
    for (GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::rect() const {
    glm::vec2 size;
    glm::vec2 pivot = pivot_;
    if (const Canvas* c = drivingCanvas()) {
        size = c->canvasSize();
        pivot = glm::vec2(0.5f);
    } else if (const RectTransform* p = parentRect()) {
        size = sizeDelta_ + (anchorMax_ - anchorMin_) * p->size();
    } else {
        size = sizeDelta_;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return glm::vec2(0.0f);
    const Rect pr = p->rect();
    const glm::vec2 anchor = glm::mix(anchorMin_, anchorMax_, pivot_);
    return pr.min() + pr.size() * anchor;
}

void RectTransform::Sync() const {
    if (const Canvas* c = drivingCanvas()) {
        c->PlaceOnScreen();
        return;
    }
    Transform& tr = transform();
    glm::vec3 local = tr.localPosition();
    const glm::vec2 ref = AnchorReference();
    // The Transform was placed before this rect first looked, or moved since we last placed it:
    // that placement wins.
    if (!synced_ || local.x != written_.x || local.y != written_.y) anchored_ = glm::vec2(local.x, local.y) - ref;
    local.x = anchored_.x + ref.x;
    local.y = anchored_.y + ref.y;
    tr.SetLocalPosition(local);
    written_ = {local.x, local.y};
    synced_ = true;
}

void RectTransform::SyncFromRoot() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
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
    SyncFromRoot();
    const Rect r = rect();
    const Transform& tr = transform();
    return {tr.TransformPoint({r.x, r.y, 0.0f}), tr.TransformPoint({r.x, r.y + r.height, 0.0f}),
            tr.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}), tr.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    SyncFromRoot();
    const glm::mat4 toLocal = transform().WorldToLocalMatrix();
    // UI lies in its local z = 0 plane facing the viewer: drop the point straight onto it.
    const glm::vec4 local = toLocal * glm::vec4(screenPoint, transform().position().z, 1.0f);
    return rect().Contains({local.x, local.y});
}

}  // namespace kv::engine::ui
