#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace kv::engine::render {

// A short scripted move of one transform: keys of local offsets (position, scale factor, rotation in
// degrees) at times in seconds, blended linearly between keys. The offsets add to wherever the transform
// is, so a recoil plays on a cannon that is also turning. Unless the clip holds its last key, the
// transform is back where it started when the clip ends.
class AnimationClip {
public:
    struct Key {
        float time = 0.0f;
        glm::vec3 position{0.0f};  // added to the local position
        glm::vec3 scale{1.0f};     // multiplies the local scale the clip started from
        glm::vec3 euler{0.0f};     // extra local rotation, degrees
    };

    AnimationClip(std::string name, std::vector<Key> keys, bool holdLastKey = false);

    // A punch in scale: up to factor at the middle and back, over duration seconds.
    static std::shared_ptr<const AnimationClip> Punch(std::string name, float factor, float duration);
    // A kick of the local position by offset and back, over duration seconds.
    static std::shared_ptr<const AnimationClip> Kick(std::string name, const glm::vec3& offset, float duration);

    const std::string& name() const { return name_; }
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    bool holdLastKey() const { return hold_; }
    const std::vector<Key>& keys() const { return keys_; }
    // The blended key at time t (clamped to the clip).
    Key Sample(float t) const;

private:
    std::string name_;
    std::vector<Key> keys_;
    bool hold_;
};

}  // namespace kv::engine::render
