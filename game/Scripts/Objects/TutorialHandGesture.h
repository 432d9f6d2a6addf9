#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/prefs/IPlayerPrefs.h"

namespace kv::quill::gametemplate::Objects {

// The pointing hands of the tutorials, one per tutorial step, plus an extra hand the tutorial gate shows.
class TutorialHandGesture final : public engine::ComponentT<TutorialHandGesture> {
public:
    // Which levels show hands is read from the stored level.
    void Construct(engine::prefs::IPlayerPrefs& prefs) { prefs_ = &prefs; }

    void SetHandGestureList(std::vector<engine::Handle<engine::GameObject>> hands) { HandGestureList = std::move(hands); }
    const std::vector<engine::Handle<engine::GameObject>>& handGestureList() const { return HandGestureList; }
    void SetHandGestureNew(engine::GameObject* hand) { HandGestureNew = hand; }
    engine::GameObject* handGestureNew() const { return HandGestureNew.get(); }

    // Every hand hidden, the extra one first.
    void CloseHandGestures();
    // On the tutorial levels 0, 1 and 5 shows only hand index (an index equal to the count hides them all);
    // elsewhere only the extra hand is hidden. An index past the count changes nothing.
    void ShowHandGesture(int index);

private:
    engine::prefs::IPlayerPrefs* prefs_ = nullptr;
    std::vector<engine::Handle<engine::GameObject>> HandGestureList;
    engine::Handle<engine::GameObject> HandGestureNew;
};

}  // namespace kv::quill::gametemplate::Objects
