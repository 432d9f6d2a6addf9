/*
 * Stores a new move count and spreads it to the cannon, the swap button and the text.
 * ChangeBallActivation runs last in UpdateMoveCount, so its tutorial lock overrides the state set
 * just before. SetMoveCount alone changes only the number, so UpdateMoveCount has to follow before
 * anything on screen changes.
 */
#include "game/Scripts/Objects/MoveCountObject.h"

#include <string>

namespace kv::quill::gametemplate::Objects {

void MoveCountObject::UpdateMoveCount(int moveCount) {
    _moveCount = moveCount;
    if (moveCount > 1)
        if (auto* cannon = refs_.ThrowBall.get()) cannon->OpenThrowBalls();
    if (auto* button = refs_.ChangeBallButton.get()) button->SetInteractable(moveCount > 1);
    if (auto* text = refs_.MoveCountText.get()) text->SetText(std::to_string(_moveCount));
    ChangeBallActivation();
}

void MoveCountObject::ChangeBallActivation() {
    auto* button = refs_.ChangeBallButton.get();
    if (!button) return;
    // Without a store the level reads as 0, which falls under the tutorial rule and locks the
    // button.
    const int level = prefs_ ? prefs_->GetInt("Level", 0) : 0;
    const int tutorial = prefs_ ? prefs_->GetInt("Tutorial", 0) : 0;
    // The first tutorials teach throwing only, and level 5 teaches the hammer while its step is 6.
    if (level == 0 || level == 1 || (level == 5 && tutorial == 6)) {
        button->StopAnimation();
        button->SetInteractable(false);
        return;
    }
    button->SetInteractable(_moveCount > 1);
    button->PlayAnimation();
}

void MoveCountObject::PlayWarningParticle() {
    if (auto* particle = refs_.WarningParticle.get()) particle->Play();
}

void MoveCountObject::StopWarningParticle() {
    if (auto* particle = refs_.WarningParticle.get()) particle->Stop();
}

}  // namespace kv::quill::gametemplate::Objects
