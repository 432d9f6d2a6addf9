#pragma once
#include <glm/glm.hpp>
#include <optional>

namespace kv::engine::input {

// Puts a screen point (pixels, bottom-left origin) on the world's aim plane; the camera provides it.
class IScreenToWorld {
public:
    virtual ~IScreenToWorld() = default;
    // None when the point's ray misses the plane.
    virtual std::optional<glm::vec3> ScreenToAimPlane(const glm::vec2& screen) const = 0;
};

}  // namespace kv::engine::input
