/*
 * Builds clips from keys and blends between neighbouring keys. The constructor puts the keys in
 * time order once, and Sample relies on that order for its end checks and its binary search.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include <glm/common.hpp>

namespace kv::engine::render {

AnimationClip::AnimationClip(std::string name, std::vector<Key> keys, bool holdLastKey)
    : name_(std::move(name)), keys_(std::move(keys)), hold_(holdLastKey) {
    // Stable, so keys with equal times keep the order they were given in, which lets two such keys
    // make a sudden jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

std::shared_ptr<const AnimationClip> AnimationClip::Punch(std::string name, float factor, float duration) {
    Key mid;
    mid.time = duration * 0.5f;
    mid.scale = glm::vec3(factor);
    Key end;
    end.time = duration;
    return std::make_shared<const AnimationClip>(std::move(name), std::vector<Key>{Key{}, mid, end});
}

std::shared_ptr<const AnimationClip> AnimationClip::Kick(std::string name, const glm::vec3& offset, float duration) {
    Key mid;
    mid.time = duration * 0.3f;
    mid.position = offset;
    Key end;
    end.time = duration;
    return std::make_shared<const AnimationClip>(std::move(name), std::vector<Key>{Key{}, mid, end});
}

AnimationClip::Key AnimationClip::Sample(float t) const {
    if (keys_.empty()) return Key{};
    if (t <= keys_.front().time) return keys_.front();
    if (t >= keys_.back().time) return keys_.back();
    // The checks above guarantee that a later key exists and has one before it. With keys at 0,
    // 0.5 and 1, t = 0.6 falls between the last two and u is 0.2.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    Key k;
    k.time = t;
    k.position = glm::mix(a.position, b.position, u);
    k.scale = glm::mix(a.scale, b.scale, u);
    k.euler = glm::mix(a.euler, b.euler, u);
    return k;
}

}  // namespace kv::engine::render
