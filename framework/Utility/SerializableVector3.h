#pragma once
#include <glm/vec3.hpp>

namespace kv::quill::corekit::utility {

// Three floats that a saved record can hold where it would otherwise need an engine vector.
class SerializableVector3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit SerializableVector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
};

}  // namespace kv::quill::corekit::utility
