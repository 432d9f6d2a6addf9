#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Plane.h"
#include "engine/render/Ray.h"
#include "engine/render/Screen.h"

namespace kv::engine::render {

// A perspective camera at its object's position and rotation, looking along the object's +z (forward),
// with a vertical field of view; the aspect comes from the scene's screen. Screen points are pixels from
// the bottom-left corner (see Screen).
class Camera final : public ComponentT<Camera> {
public:
    // Vertical angle in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        near_ = nearPlane;
        far_ = farPlane;
    }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }
    // Whether Main() may pick this camera (on by default, like a camera tagged as the main one).
    bool isMain() const { return isMain_; }
    void SetMain(bool on) { isMain_ = on; }

    Screen screen() const;
    float aspect() const { return screen().aspect(); }
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // x, y in pixels; z is the distance in front of the camera along its forward axis, in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: the world point at screen (x, y) and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    // Where the ray through a screen point meets a plane, if it does in front of the camera.
    std::optional<glm::vec3> ScreenPointToPlane(const glm::vec2& screenPoint, const Plane& plane) const;

    // The first active, enabled camera marked main, in hierarchy order; nullptr when there is none.
    static Camera* Main(const Scene& scene);

private:
    // Direction in camera space (z = 1) through a screen point.
    glm::vec3 CameraSpaceDirection(const glm::vec2& screenPoint) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f, far_ = 1000.0f;
    Color background_{0.1f, 0.1f, 0.12f, 1.0f};
    bool isMain_ = true;
};

}  // namespace kv::engine::render
