#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/Scripts/Objects/TutorialHandGesture.h"

namespace kv::quill::gametemplate::Objects {

// A tutorial hand that lives outside the hand widget (one of a screen's overlays): while it is shown, the
// widget keeps its fingertip on the piece the current tutorial step asks for, as it does for its own hands.
class TutorialHandPointer final : public engine::ComponentT<TutorialHandPointer> {
public:
    // The widget, set in the scene; a copy of the screen keeps it.
    void SetTutorialHandGesture(engine::Handle<TutorialHandGesture> hands) { hands_ = std::move(hands); }

protected:
    void OnEnable() override { Point(); }
    void Update() override { Point(); }

private:
    void Point() {
        if (auto* hands = hands_.get()) hands->PointHand(gameObject());
    }

    engine::Handle<TutorialHandGesture> hands_;
};

}  // namespace kv::quill::gametemplate::Objects
