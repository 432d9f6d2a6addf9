#pragma once

namespace kv::engine::physics {

class Collider;

// Implemented by components that want trigger reports about their object's colliders. Every active and
// enabled component of the trigger's object gets them, and so does the other collider's object.
// `other` is the collider on the far side of the overlap; it is valid for the call only.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    // The first physics step of an overlap.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // Every physics step of an overlap, the first one included (after its enter).
    virtual void OnTriggerStay(Collider& /*other*/) {}
    // The first step the two no longer overlap, or one of them was switched off. A destroyed collider
    // ends its overlaps without one.
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace kv::engine::physics
