#include "game/Scripts/Objects/TutorialHandGesture.h"

namespace kv::quill::gametemplate::Objects {

void TutorialHandGesture::CloseHandGestures() {
    if (auto* extra = HandGestureNew.get()) extra->SetActive(false);
    for (const auto& hand : HandGestureList)
        if (auto* object = hand.get()) object->SetActive(false);
}

void TutorialHandGesture::ShowHandGesture(int index) {
    if (index > static_cast<int>(HandGestureList.size())) return;
    if (auto* extra = HandGestureNew.get()) extra->SetActive(false);
    const int level = prefs_ ? prefs_->GetInt("Level", 0) : 0;
    if (level != 0 && level != 1 && level != 5) return;
    for (std::size_t i = 0; i < HandGestureList.size(); ++i)
        if (auto* object = HandGestureList[i].get()) object->SetActive(static_cast<int>(i) == index);
}

}  // namespace kv::quill::gametemplate::Objects
