#pragma once
#include <functional>
#include <optional>

#include "engine/input/IScreenToWorld.h"
#include "engine/physics/Plane.h"
#include "engine/physics/Ray.h"

namespace kv::engine::input {

// Screen to world through a camera ray and a plane: the camera hands in its screen-point-to-ray, and
// the point is where that ray meets the aim plane. The ray function may answer none (no camera left).
class AimPlaneMapper final : public IScreenToWorld {
public:
    using ScreenToRay = std::function<std::optional<physics::Ray>(const glm::vec2&)>;

    AimPlaneMapper(ScreenToRay screenToRay, const physics::Plane& plane);
    std::optional<glm::vec3> ScreenToAimPlane(const glm::vec2& screen) const override;

    const physics::Plane& plane() const { return plane_; }
    void SetPlane(const physics::Plane& plane) { plane_ = plane; }

private:
    ScreenToRay screenToRay_;
    physics::Plane plane_;
};

}  // namespace kv::engine::input
