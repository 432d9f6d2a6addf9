/*
 * Pairs a star count with a handle to the transform they come from, so a receiver can read the
 * position from the transform itself.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace kv::quill::gametemplate::events {

// Count stars earned at the position of Transform.
class GainStarEvent {
public:
    GainStarEvent() = default;
    GainStarEvent(int count, const engine::Handle<engine::Transform>& transform)
        : count_(count), transform_(transform) {}

    int Count() const { return count_; }
    void SetCount(int value) { count_ = value; }
    // Inside this class the plain name Transform means this getter, so the type is written as
    // engine::Transform.
    const engine::Handle<engine::Transform>& Transform() const { return transform_; }
    void SetTransform(const engine::Handle<engine::Transform>& value) { transform_ = value; }

private:
    int count_ = 0;
    engine::Handle<engine::Transform> transform_;
};

}  // namespace kv::quill::gametemplate::events
