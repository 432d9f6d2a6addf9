/*
 * Works out where an object stands in the world from its own local placement and that of its
 * parents. World setters turn the value into the parent's space and end in the local setters,
 * which call Moved() on a change. The world matrix is built when first read and then kept:
 * building goes up the parents, forgetting goes down the children. The hierarchy itself belongs to
 * the game objects.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace kv::engine {
namespace {
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which has to come out as 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

Transform::Transform(const Transform& other)
    : ComponentT<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::Moved() {
    // Moves between two reads of the matrix count once: ten of them cost one walk and raise
    // worldChanges_ by one.
    if (!worldKnown_) return;
    worldKnown_ = false;
    ++worldChanges_;
    lossyScaleKnown_ = false;
    for (const auto& child : gameObject().children()) child->transform().Moved();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (!worldKnown_) {
        const Transform* p = parent();
        // The parent remembers its matrix before this one does, which keeps the rule that lets
        // Moved() stop early.
        world_ = p ? p->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldKnown_ = true;
    }
    return world_;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? glm::vec3(p->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    SetLocalPosition(p ? glm::vec3(p->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World is parent times local, so the parent's turn is undone on the left: under a parent at
    // 30 degrees about y, a world turn of 90 is stored as 60.
    SetLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * world) : world);
}

// Multiplies the scales axis by axis and leaves rotation out, so under a turned parent with uneven
// scale the result is approximate.
glm::vec3 Transform::lossyScale() const {
    if (lossyScaleKnown_ && worldKnown_) return lossyScale_;
    const Transform* p = parent();
    const glm::vec3 s = p ? p->lossyScale() * localScale_ : localScale_;
    // Moved() returns early while the matrix is forgotten. Without this read, a parent's move
    // could leave lossyScaleKnown_ set, and a later matrix read would bring the old scale back.
    LocalToWorldMatrix();  // so that a move above forgets the scale too
    lossyScale_ = s;
    lossyScaleKnown_ = true;
    return s;
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    const glm::quat qx = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
    // The rightmost factor acts first. QuatToEuler() picks its matrix terms for this order, so the
    // two have to change together.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // With x within about 0.26 degrees of straight up or down, y and z turn about the same axis
    // and only their combination can be read. z then becomes 0 and y takes it all: (90, 50, 20)
    // comes back as (90, 30, 0).
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking almost along the up vector leaves no sideways axis to build from, as with a target
    // straight overhead, so +z stands in for up.
    if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Position and scale stay out of it, so the length is kept, unlike in TransformPoint().
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& ch = gameObject().children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return &ch[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = gameObject().Find(path);
    return g ? &g->transform() : nullptr;
}

}  // namespace kv::engine
