#pragma once
#include <glm/glm.hpp>

namespace kv::engine {

// A half-line in world space. The direction is kept unit length, so distances along it are world units;
// a zero direction stays zero and hits nothing.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(Normalised(d)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static glm::vec3 Normalised(const glm::vec3& d) {
        const float len2 = glm::dot(d, d);
        return len2 > 0.0f ? d / glm::sqrt(len2) : glm::vec3(0.0f);
    }
};

}  // namespace kv::engine
