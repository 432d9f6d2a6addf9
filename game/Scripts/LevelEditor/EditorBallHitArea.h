#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace kv::quill::gametemplate::levelEditor {

// The part of the screen a grid place takes presses on. Places are larger than the step between them, so
// a press lands on several; of the places under it the one whose centre is nearest takes it (a tie goes to
// the earlier sibling), which is the place the designer aimed at. Draws nothing.
class EditorBallHitArea final : public engine::ComponentT<EditorBallHitArea, engine::ui::Graphic> {
public:
    bool Raycast(const glm::vec2& screenPoint) const override;
    void AppendDraws(std::vector<engine::render::UiDraw>&) const override {}

private:
    // Under the point, ignoring the siblings.
    bool Covers(const glm::vec2& screenPoint) const { return Graphic::Raycast(screenPoint); }
    // Squared screen distance from its centre to the point.
    float DistanceSquared(const glm::vec2& screenPoint) const;
};

}  // namespace kv::quill::gametemplate::levelEditor
