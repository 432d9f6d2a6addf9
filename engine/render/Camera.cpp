/*
 * Converts between world points and screen pixels, and finds the main camera of a scene. The way
 * to the screen uses the view and projection matrices; the way back builds a camera-space
 * direction from the field of view and aspect, then turns it by the transform. Both take +z as
 * forward.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace kv::engine::render {
namespace {
// Depth first, parents before children. An inactive or dying object hides its whole subtree from
// the search.
Camera* FindMain(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return nullptr;
    for (auto* c : object.GetComponents<Camera>())
        if (c->isMain() && c->isActiveAndEnabled()) return c;
    for (const auto& child : object.children())
        if (auto* c = FindMain(*child)) return c;
    return nullptr;
}
}  // namespace

Screen Camera::screen() const { return Screen::Of(scene()); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& tr = transform();
    // Scale never distorts the view: only position and rotation place the camera.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), tr.position()) * glm::mat4_cast(tr.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const Screen s = screen();
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // A point level with the camera has no place on the screen, and dividing by w would blow up.
    // Points behind the camera do get x and y, but with a negative z that callers can test.
    if (std::fabs(clip.w) < 1e-12f) return {0.0f, 0.0f, view.z};
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    return {(nx + 1.0f) * 0.5f * static_cast<float>(s.width()), (ny + 1.0f) * 0.5f * static_cast<float>(s.height()), view.z};
}

glm::vec3 Camera::CameraSpaceDirection(const glm::vec2& screenPoint) const {
    const Screen s = screen();
    // Pixels become -1..1 across the screen: x = 600 on a width of 800 gives 0.5.
    const float nx = screenPoint.x / static_cast<float>(s.width()) * 2.0f - 1.0f;
    const float ny = screenPoint.y / static_cast<float>(s.height()) * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {nx * tanHalf * s.aspect(), ny * tanHalf, 1.0f};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    // The direction has z = 1, so multiplying by z gives a depth along the forward axis, not a
    // distance along the slanted ray.
    const glm::vec3 local = CameraSpaceDirection({screenPoint.x, screenPoint.y}) * screenPoint.z;
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    const glm::vec3 dir = CameraSpaceDirection(screenPoint);
    const Transform& tr = transform();
    // Scaling the z = 1 direction by near_ puts the origin exactly on the near plane, also for
    // points off the centre.
    return Ray(tr.position() + tr.rotation() * (dir * near_), tr.rotation() * dir);
}

std::optional<glm::vec3> Camera::ScreenPointToPlane(const glm::vec2& screenPoint, const Plane& plane) const {
    const Ray ray = ScreenPointToRay(screenPoint);
    if (auto t = plane.Raycast(ray)) return ray.GetPoint(*t);
    return std::nullopt;
}

Camera* Camera::Main(const Scene& scene) {
    for (const auto& root : scene.roots())
        if (auto* c = FindMain(*root)) return c;
    return nullptr;
}

}  // namespace kv::engine::render
