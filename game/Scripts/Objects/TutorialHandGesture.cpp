/*
 * Shows one tutorial hand at a time and keeps visible hands over a world point supplied by
 * target_. ShowHandGesture picks the hand by index and places it through PointHand, which Update
 * then repeats each frame to follow a moving point or camera.
 */
#include "game/Scripts/Objects/TutorialHandGesture.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace kv::quill::gametemplate::Objects {

void TutorialHandGesture::CloseHandGestures() {
    if (auto* extra = HandGestureNew.get()) extra->SetActive(false);
    for (const auto& hand : HandGestureList)
        if (auto* object = hand.get()) object->SetActive(false);
}

void TutorialHandGesture::ShowHandGesture(int index) {
    if (index > static_cast<int>(HandGestureList.size())) return;
    // Hidden before the level check, so this hand goes away even on levels that show no gesture.
    if (auto* extra = HandGestureNew.get()) extra->SetActive(false);
    // Without stored preferences the level counts as 0, which lets the hands show.
    const int level = prefs_ ? prefs_->GetInt("Level", 0) : 0;
    if (level != 0 && level != 1 && level != 5) return;
    for (std::size_t i = 0; i < HandGestureList.size(); ++i)
        if (auto* object = HandGestureList[i].get()) object->SetActive(static_cast<int>(i) == index);
    // Placed at once, so the frame that shows a hand already shows it on its piece.
    if (index >= 0 && index < static_cast<int>(HandGestureList.size()))
        if (auto* shown = HandGestureList[static_cast<std::size_t>(index)].get()) PointHand(*shown);
}

// Returns false and leaves the hand where it was when there is no point, no main camera or no
// positive screen depth.
bool TutorialHandGesture::PointHand(engine::GameObject& hand) const {
    if (!target_) return false;
    const auto world = target_();
    if (!world) return false;
    const auto* camera = engine::render::Camera::Main(scene());
    if (!camera) return false;
    const glm::vec3 screen = camera->WorldToScreenPoint(*world);
    if (screen.z <= 0.0f) return false;
    engine::Transform& tr = hand.transform();
    // Only x and y follow the point; the hand keeps its own z.
    tr.SetPosition({screen.x, screen.y, tr.position().z});
    return true;
}

void TutorialHandGesture::Update() {
    if (!target_) return;
    if (auto* extra = HandGestureNew.get(); extra && extra->activeInHierarchy()) PointHand(*extra);
    for (const auto& hand : HandGestureList)
        if (auto* object = hand.get(); object && object->activeInHierarchy()) PointHand(*object);
}

}  // namespace kv::quill::gametemplate::Objects
