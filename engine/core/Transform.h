#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace kv::engine {

// Placement of a game object. The world is y-up and left-handed: +z points away from the viewer,
// and a positive turn about +y carries +z towards +x.
class Transform final : public ComponentT<Transform> {
public:
    Transform() = default;
    // A copy starts without a world placement: it will hang under another parent.
    Transform(const Transform& other);

    const glm::vec3& localPosition() const { return localPosition_; }
    // Setting the value a transform already has forgets nothing: a rebuild puts the stage back where it is,
    // and forgetting would walk every object under it.
    void SetLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Moved();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        Moved();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Moved();
    }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    // Euler angles in degrees, applied z, then x, then y.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    // Turns the object so its forward axis points at the target.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by slash-separated name path, or nullptr.
    Transform* Find(std::string_view path) const;

    // Forgets the remembered world matrix of this transform and of everything below it; the scene calls
    // it when the object changes parent.
    void Moved();
    // How many times the world matrix was forgotten: while the count stays, the world placement is the one
    // seen before, so what was worked out from it still holds.
    std::uint32_t worldChanges() const { return worldChanges_; }

private:
    // The local-to-world matrix, remembered until this transform or one above it moves. A remembered
    // matrix implies every transform above it remembers one too, so Moved() stops at a forgotten one.
    mutable glm::mat4 world_{1.0f};
    mutable bool worldKnown_ = false;
    std::uint32_t worldChanges_ = 0;
    // The lossy scale, remembered with the matrix: trusted only while the matrix is, so Moved() forgets
    // both together.
    mutable glm::vec3 lossyScale_{1.0f};
    mutable bool lossyScaleKnown_ = false;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace kv::engine
