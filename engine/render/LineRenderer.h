#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Renderer.h"

namespace kv::engine::render {

// A polyline through its points, tinted by its material ("_Color") and its start and end colours.
class LineRenderer final : public ComponentT<LineRenderer, Renderer> {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; surplus points are dropped.
    void SetPositionCount(int count);
    // An index outside the points is reported and ignored.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    const std::vector<glm::vec3>& positions() const { return positions_; }

    // World space (default): points are world positions. Otherwise they move with the object.
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    const Color& startColor() const { return startColor_; }
    const Color& endColor() const { return endColor_; }
    void SetColors(const Color& start, const Color& end) {
        startColor_ = start;
        endColor_ = end;
    }

private:
    std::vector<glm::vec3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_ = Color::White(), endColor_ = Color::White();
};

}  // namespace kv::engine::render
