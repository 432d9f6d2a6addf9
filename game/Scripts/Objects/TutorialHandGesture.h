#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/prefs/IPlayerPrefs.h"

namespace kv::quill::gametemplate::Objects {

// The pointing hands of the tutorials, one per tutorial step, plus an extra hand the tutorial gate shows.
// A shown hand keeps its fingertip on the piece the current tutorial step asks for, wherever the camera,
// the board's scroll and the window put that piece on the screen.
class TutorialHandGesture final : public engine::ComponentT<TutorialHandGesture> {
public:
    // Where the fingertip lies in the "Hand" picture, as fractions of its rect from the bottom-left: the
    // top of the raised finger. Hands take it as their pivot, so a hand's position is its fingertip's.
    static constexpr glm::vec2 kFingertip{0.44f, 0.955f};

    // The world point a shown hand points at now, or none to leave the hands where they are.
    using Target = std::function<std::optional<glm::vec3>()>;

    // Which levels show hands is read from the stored level.
    void Construct(engine::prefs::IPlayerPrefs& prefs) { prefs_ = &prefs; }

    void SetHandGestureList(std::vector<engine::Handle<engine::GameObject>> hands) { HandGestureList = std::move(hands); }
    const std::vector<engine::Handle<engine::GameObject>>& handGestureList() const { return HandGestureList; }
    void SetHandGestureNew(engine::GameObject* hand) { HandGestureNew = hand; }
    engine::GameObject* handGestureNew() const { return HandGestureNew.get(); }

    // The input manager, which holds the tutorial gate, says where the hands point.
    void SetTarget(Target target) { target_ = std::move(target); }

    // Every hand hidden, the extra one first.
    void CloseHandGestures();
    // On the tutorial levels 0, 1 and 5 shows only hand index (an index equal to the count hides them all);
    // elsewhere only the extra hand is hidden. An index past the count changes nothing.
    void ShowHandGesture(int index);

    // Puts a hand's fingertip on the screen point of the target, seen through the main camera; false (and
    // the hand left where it is) when there is no target, no camera or the point is behind it.
    bool PointHand(engine::GameObject& hand) const;

protected:
    // Keeps every shown hand on its piece.
    void Update() override;

private:
    engine::prefs::IPlayerPrefs* prefs_ = nullptr;
    std::vector<engine::Handle<engine::GameObject>> HandGestureList;
    engine::Handle<engine::GameObject> HandGestureNew;
    Target target_;
};

}  // namespace kv::quill::gametemplate::Objects
