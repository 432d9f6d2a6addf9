#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/input/PointerEvent.h"

namespace kv::engine::input {

// A pointer the touch manager reports to the world, as its handlers see it.
struct Finger {
    // Counts up from 0 with every finger the manager accepts.
    int index = 0;
    PointerKind kind = PointerKind::Touch;
    std::int64_t pointerId = 0;
    glm::vec2 startScreenPosition{0.0f};
    // Where it was at the previous report, and is now (pixels, bottom-left origin).
    glm::vec2 lastScreenPosition{0.0f};
    glm::vec2 screenPosition{0.0f};
    // Both positions on the aim plane; none without a screen-to-world mapping or off the plane.
    std::optional<glm::vec3> lastWorldPosition;
    std::optional<glm::vec3> worldPosition;
    // True in the up report.
    bool up = false;

    glm::vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
    // How far the finger moved on the aim plane since the previous report; zero when unknown.
    glm::vec3 WorldDelta() const {
        return worldPosition && lastWorldPosition ? *worldPosition - *lastWorldPosition : glm::vec3(0.0f);
    }
};

}  // namespace kv::engine::input
