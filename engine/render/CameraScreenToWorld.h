#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/input/IScreenToWorld.h"
#include "engine/render/Plane.h"

namespace kv::engine {
class Scene;
}

namespace kv::engine::render {

// Puts screen points on the aim plane through the scene's main camera, whichever camera that is at the
// time of asking; none when there is no main camera or its ray misses the plane.
class CameraScreenToWorld final : public input::IScreenToWorld {
public:
    CameraScreenToWorld(const Scene& scene, const Plane& aimPlane) : scene_(&scene), plane_(aimPlane) {}

    std::optional<glm::vec3> ScreenToAimPlane(const glm::vec2& screen) const override;

    const Plane& aimPlane() const { return plane_; }
    void SetAimPlane(const Plane& plane) { plane_ = plane; }

private:
    const Scene* scene_;
    Plane plane_;
};

}  // namespace kv::engine::render
