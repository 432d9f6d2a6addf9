#pragma once
#include "engine/core/Component.h"
#include "engine/core/Disposable.h"

namespace kv::engine::input {

struct Finger;

// Moves its object by each held finger's movement on the aim plane, as the touch manager reports it.
// A constrain-to-collider on the same object is applied straight after each move.
class DragTranslate final : public ComponentT<DragTranslate> {
public:
    DragTranslate() = default;
    // A copy starts unsubscribed; it listens once it is enabled itself.
    DragTranslate(const DragTranslate& other) : ComponentT(other) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Translate(const Finger& finger);
    Disposable subscription_;
};

}  // namespace kv::engine::input
