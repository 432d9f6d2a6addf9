/*
 * Turns a screen point into a ray and then a plane hit, giving up at the first step without a
 * result.
 */
#include "engine/input/AimPlaneMapper.h"

#include <utility>

namespace kv::engine::input {

AimPlaneMapper::AimPlaneMapper(ScreenToRay screenToRay, const physics::Plane& plane)
    : screenToRay_(std::move(screenToRay)), plane_(plane) {}

std::optional<glm::vec3> AimPlaneMapper::ScreenToAimPlane(const glm::vec2& screen) const {
    // Calling an empty std::function would throw.
    if (!screenToRay_) return std::nullopt;
    const auto ray = screenToRay_(screen);
    if (!ray) return std::nullopt;
    const auto t = plane_.Raycast(*ray);
    if (!t) return std::nullopt;
    return ray->GetPoint(*t);
}

}  // namespace kv::engine::input
