#pragma once
#include <glm/vec3.hpp>

#include "framework/Utility/SerializableVector3.h"

namespace kv::quill::corekit::extensions {

// Conversions between the engine's vector and its serializable copy.
class Vector3Extensions {
public:
    static glm::vec3 ToVector3(const utility::SerializableVector3& v) { return {v.x, v.y, v.z}; }
    static utility::SerializableVector3 FromVector3(const glm::vec3& v) { return utility::SerializableVector3(v); }
};

}  // namespace kv::quill::corekit::extensions
