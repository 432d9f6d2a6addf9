#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kv::quill::gametemplate::Objects {

// A booster button of the game-play screen with a count badge and a price badge: it shows how many boosters
// are owned, what one purchase costs, and whether the booster can be used or bought now.
class BoosterButton final : public engine::ComponentT<BoosterButton> {
public:
    // What the scene sets: tuning, captions, badges and the sprites of each look.
    struct References {
        int boosterPrice = 0;   // coins per purchase
        int buyExtraCount = 0;  // boosters one purchase adds
        engine::Handle<engine::ui::Button> button;
        engine::Handle<engine::ui::Text> BoosterCountText;
        engine::Handle<engine::ui::Text> BoosterPriceText;
        engine::Handle<engine::GameObject> BoosterCountBackground;
        engine::Handle<engine::GameObject> BoosterPriceBackground;
        std::string boosterPriceAvailable;
        std::string boosterPriceNotAvailable;
        engine::Handle<engine::ui::Image> boosterPriceImage;
        engine::Handle<engine::ui::Image> boosterBackgroundImage;
        std::string boosterAvailable;
        std::string boosterNotAvailable;
    };

    void SetReferences(References references) { refs_ = std::move(references); }
    const References& references() const { return refs_; }

    int BoosterCount() const { return _boosterCount; }
    void SetBoosterCount(int count) { _boosterCount = count; }
    bool IsAvailable() const { return _isAvailable; }
    void SetIsAvailable(bool available) { _isAvailable = available; }
    int BoosterPrice() const { return refs_.boosterPrice; }
    int BuyExtraCounter() const { return refs_.buyExtraCount; }

    // A purchase goes through only with none owned and enough coins; it adds the purchase size.
    bool BuyExtraCount(int totalMoney);
    // Keeps the count (never below 0) and captions the number as given.
    void UpdateCountText(int counter);
    void UpdatePriceText();
    // With none owned the price badge shows, otherwise the count badge.
    void CheckBoosterState();
    // Usable, affordable or neither: the background, the price badge and the button follow.
    void CheckBoosterInteractable(int totalMoney);
    void Interactable(bool isInteractable);

private:
    void SetBackground(bool available);
    void SetButtonInteractable(bool on);

    int _boosterCount = 0;
    bool _isAvailable = true;
    References refs_;
};

}  // namespace kv::quill::gametemplate::Objects
