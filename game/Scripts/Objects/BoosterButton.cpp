/*
 * Tracks how many of a booster are owned and shows that through the widgets in refs_, skipping a
 * widget that is not there. The count set by UpdateCountText or BuyExtraCount drives
 * CheckBoosterState and CheckBoosterInteractable, so call those two again after it changes.
 */
#include "game/Scripts/Objects/BoosterButton.h"

#include <algorithm>

namespace kv::quill::gametemplate::Objects {

bool BoosterButton::BuyExtraCount(int totalMoney) {
    // Buying works only when none are left. Neither money nor widgets change here; the caller
    // handles both when it gets true.
    if (_boosterCount > 0 || totalMoney < refs_.boosterPrice) return false;
    _boosterCount += refs_.buyExtraCount;
    return true;
}

void BoosterButton::UpdateCountText(int counter) {
    _boosterCount = std::max(counter, 0);
    if (auto* text = refs_.BoosterCountText.get()) text->SetText(std::to_string(counter));
}

void BoosterButton::UpdatePriceText() {
    if (auto* text = refs_.BoosterPriceText.get()) text->SetText(std::to_string(refs_.boosterPrice));
}

void BoosterButton::CheckBoosterState() {
    const bool noneOwned = _boosterCount <= 0;
    if (auto* price = refs_.BoosterPriceBackground.get()) price->SetActive(noneOwned);
    if (auto* count = refs_.BoosterCountBackground.get()) count->SetActive(!noneOwned);
}

void BoosterButton::CheckBoosterInteractable(int totalMoney) {
    // Availability outranks ownership, and ownership outranks price.
    if (!_isAvailable) {
        SetBackground(false);
        SetButtonInteractable(false);
        return;
    }
    if (_boosterCount > 0) {
        SetBackground(true);
        SetButtonInteractable(true);
        return;
    }
    // Having exactly the price is enough. The price image is updated only on this path, because
    // CheckBoosterState shows the price only when none are owned.
    const bool affordable = refs_.boosterPrice <= totalMoney;
    SetBackground(affordable);
    SetButtonInteractable(affordable);
    if (auto* image = refs_.boosterPriceImage.get())
        image->SetSprite(affordable ? refs_.boosterPriceAvailable : refs_.boosterPriceNotAvailable);
}

// Ignores count, price and availability; the next CheckBoosterInteractable overrides it.
void BoosterButton::Interactable(bool isInteractable) {
    SetBackground(isInteractable);
    SetButtonInteractable(isInteractable);
}

void BoosterButton::SetBackground(bool available) {
    if (auto* image = refs_.boosterBackgroundImage.get())
        image->SetSprite(available ? refs_.boosterAvailable : refs_.boosterNotAvailable);
}

void BoosterButton::SetButtonInteractable(bool on) {
    if (auto* button = refs_.button.get()) button->SetInteractable(on);
}

}  // namespace kv::quill::gametemplate::Objects
