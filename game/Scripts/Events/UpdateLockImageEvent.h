/*
 * Carries an image id with two positions, all held by value, so later changes to the sender's
 * vectors do not reach the message.
 */
#pragma once
#include <glm/vec3.hpp>

namespace kv::quill::gametemplate::events {

// An image id and two positions; nothing sends or handles it.
class UpdateLockImageEvent {
public:
    UpdateLockImageEvent() = default;
    UpdateLockImageEvent(int lockImageId, const glm::vec3& lockImagePos, const glm::vec3& objPos)
        : lockImageId_(lockImageId), lockImagePos_(lockImagePos), objPos_(objPos) {}

    int LockImageId() const { return lockImageId_; }
    void SetLockImageId(int value) { lockImageId_ = value; }
    const glm::vec3& LockImagePos() const { return lockImagePos_; }
    void SetLockImagePos(const glm::vec3& value) { lockImagePos_ = value; }
    const glm::vec3& ObjPos() const { return objPos_; }
    void SetObjPos(const glm::vec3& value) { objPos_ = value; }

private:
    int lockImageId_ = 0;
    // The braces set x, y and z to 0; without them glm's default constructor may leave the
    // components unset in a default-built message.
    glm::vec3 lockImagePos_{0.0f};
    glm::vec3 objPos_{0.0f};
};

}  // namespace kv::quill::gametemplate::events
