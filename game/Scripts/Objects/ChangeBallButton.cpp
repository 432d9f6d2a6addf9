/*
 * Passes play, stop and lock requests on to the swap button's animator and button, looking both up
 * through handles at call time, so a missing one is skipped.
 */
#include "game/Scripts/Objects/ChangeBallButton.h"

namespace kv::quill::gametemplate::Objects {

void ChangeBallButton::PlayAnimation() {
    if (auto* animator = ButtonAnim.get()) animator->SetTrigger(kPlayTrigger);
}

void ChangeBallButton::StopAnimation() {
    if (auto* animator = ButtonAnim.get()) animator->SetTrigger(kStopTrigger);
}

void ChangeBallButton::SetInteractable(bool isInteractable) {
    if (auto* button = ChangeBallBtn.get()) button->SetInteractable(isInteractable);
}

}  // namespace kv::quill::gametemplate::Objects
