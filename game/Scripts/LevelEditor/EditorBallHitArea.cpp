/*
 * Lets a covered grid place accept a press when no covered sibling has its centre nearer, so
 * overlapping places settle a press among themselves without a shared manager.
 */
#include "game/Scripts/LevelEditor/EditorBallHitArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace kv::quill::gametemplate::levelEditor {

float EditorBallHitArea::DistanceSquared(const glm::vec2& screenPoint) const {
    const auto* rect = rectTransform();
    if (!rect) return 0.0f;
    const auto corners = rect->GetWorldCorners();
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const glm::vec2 d = centre - screenPoint;
    // Squared distances order the same way as real ones, so no root is needed.
    return d.x * d.x + d.y * d.y;
}

bool EditorBallHitArea::Raycast(const glm::vec2& screenPoint) const {
    if (!Covers(screenPoint)) return false;
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return true;
    const float mine = DistanceSquared(screenPoint);
    bool earlier = true;  // siblings before this one win ties
    for (const auto& sibling : parent->children()) {
        if (sibling.get() == &gameObject()) {
            earlier = false;
            continue;
        }
        // A place awaiting destruction must not take presses from a new one laid over the same
        // spot.
        if (sibling->IsDestroyPending()) continue;
        const auto* other = sibling->GetComponent<EditorBallHitArea>();
        if (!other || !other->Covers(screenPoint)) continue;
        const float theirs = other->DistanceSquared(screenPoint);
        // With both at 400, the later sibling gives way here and the earlier one stays.
        if (theirs < mine || (earlier && theirs == mine)) return false;
    }
    return true;
}

}  // namespace kv::quill::gametemplate::levelEditor
