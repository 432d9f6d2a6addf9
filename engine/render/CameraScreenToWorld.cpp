/*
 * Joins the main camera lookup to its plane cast, passing on an empty result from either step
 * unchanged.
 */
#include "engine/render/CameraScreenToWorld.h"

#include "engine/render/Camera.h"

namespace kv::engine::render {

std::optional<glm::vec3> CameraScreenToWorld::ScreenToAimPlane(const glm::vec2& screen) const {
    const Camera* camera = Camera::Main(*scene_);
    if (!camera) return std::nullopt;
    return camera->ScreenPointToPlane(screen, plane_);
}

}  // namespace kv::engine::render
