#pragma once
#include <glm/glm.hpp>

#include "engine/input/IScreenToWorld.h"

namespace kv::engine::input {

// A straight-on view for tests and tools: pixel (0, 0) lands on `origin`, one pixel is `unitsPerPixel`
// along +x and +y, and the aim plane is z = origin.z.
class OrthographicScreenToWorld final : public IScreenToWorld {
public:
    OrthographicScreenToWorld(const glm::vec3& origin, float unitsPerPixel) : origin_(origin), scale_(unitsPerPixel) {}
    std::optional<glm::vec3> ScreenToAimPlane(const glm::vec2& screen) const override {
        return origin_ + glm::vec3(screen * scale_, 0.0f);
    }

private:
    glm::vec3 origin_;
    float scale_;
};

}  // namespace kv::engine::input
