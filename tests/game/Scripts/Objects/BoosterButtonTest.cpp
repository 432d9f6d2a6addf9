/*
 * A booster button built from the widget template is checked for buying, captions, badges and
 * whether it can be pressed. The fixture sets up a scene with a canvas and keeps the button, whose
 * references give access to the widgets under test. The count and the coins are handed in by the
 * tests, and the results are read back from the count and the widgets.
 */
#include "game/Scripts/Objects/BoosterButton.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/Scene/WidgetTemplates.h"

using namespace kv::engine;
using kv::quill::gametemplate::Objects::BoosterButton;
using kv::quill::game::scene::WidgetTemplates;

namespace {
constexpr int kPrice = 100;
constexpr int kPurchase = 3;

// The button is a plain pointer to an object made in the scene, so it is valid only as long as
// this fixture lives. The runtime systems and the canvas come first because the button is created
// under the canvas.
struct Booster {
    Scene scene;
    BoosterButton* button;
    Booster() {
        InstallRuntimeSystems(scene);
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        button = &WidgetTemplates::MakeBoosterButton(scene, canvas, "ShuffleBoosterButton", kPrice, kPurchase, {0, 0});
    }
    const BoosterButton::References& refs() const { return button->references(); }
};
}  // namespace

TEST(BoosterButton, APurchaseNeedsNoneOwnedAndEnoughCoins) {
    struct Case {
        int owned;
        int money;
        bool bought;
        int ownedAfter;
    };
    // A purchase adds to the count instead of setting it: from 0 it reaches 3, from -1 it reaches
    // 2. Exactly 100 coins are enough and 99 are not. Owning one already blocks the purchase,
    // however many coins there are.
    for (const Case c : {Case{1, 10'000, false, 1}, Case{0, kPrice, true, kPurchase}, Case{0, kPrice - 1, false, 0},
                         Case{-1, kPrice, true, kPurchase - 1}}) {
        Booster b;
        b.button->SetBoosterCount(c.owned);
        EXPECT_EQ(b.button->BuyExtraCount(c.money), c.bought) << c.owned << " owned, " << c.money << " coins";
        EXPECT_EQ(b.button->BoosterCount(), c.ownedAfter) << c.owned << " owned, " << c.money << " coins";
    }
}

TEST(BoosterButton, CaptionsAndBadgesFollowTheCount) {
    Booster b;
    // A negative number is stored as 0, though the caption does not follow that correction.
    b.button->UpdateCountText(-2);
    EXPECT_EQ(b.button->BoosterCount(), 0);
    EXPECT_EQ(b.refs().BoosterCountText->text(), "-2") << "the caption shows the number as given";
    b.button->UpdatePriceText();
    EXPECT_EQ(b.refs().BoosterPriceText->text(), "100");

    // With a count of 0 the price badge is shown and the count badge hidden; the count of 2 set
    // below reverses this.
    b.button->CheckBoosterState();
    EXPECT_TRUE(b.refs().BoosterPriceBackground->activeSelf());
    EXPECT_FALSE(b.refs().BoosterCountBackground->activeSelf());
    b.button->UpdateCountText(2);
    b.button->CheckBoosterState();
    EXPECT_FALSE(b.refs().BoosterPriceBackground->activeSelf());
    EXPECT_TRUE(b.refs().BoosterCountBackground->activeSelf());
    EXPECT_EQ(b.refs().BoosterCountText->text(), "2");
}

TEST(BoosterButton, UsableAffordableOrNeither) {
    struct Case {
        bool available;
        int owned;
        int money;
        bool interactable;
        const char* background;
        const char* price;  // the price badge's look; unchanged ("PriceAvailable") unless the price decides
    };
    // Availability is decided first: five owned and plenty of coins do not help an unavailable
    // booster. Next, one owned makes it usable with no coins. The coins matter only when none is
    // owned, and then the exact price suffices.
    const Case cases[] = {
        {false, 5, 10'000, false, "BoosterNotAvailable", "PriceAvailable"},
        {true, 1, 0, true, "BoosterAvailable", "PriceAvailable"},
        {true, 0, kPrice - 1, false, "BoosterNotAvailable", "PriceNotAvailable"},
        {true, 0, kPrice, true, "BoosterAvailable", "PriceAvailable"},
    };
    for (const Case& c : cases) {
        Booster b;
        b.button->SetIsAvailable(c.available);
        b.button->SetBoosterCount(c.owned);
        // Gives the badge a known look, so a row where the price plays no part can show that it
        // was left alone.
        b.refs().boosterPriceImage->SetSprite("PriceAvailable");
        b.button->CheckBoosterInteractable(c.money);
        EXPECT_EQ(b.refs().button->interactable(), c.interactable) << c.available << c.owned << " " << c.money;
        EXPECT_EQ(b.refs().boosterBackgroundImage->sprite(), c.background) << c.available << c.owned << " " << c.money;
        EXPECT_EQ(b.refs().boosterPriceImage->sprite(), c.price) << c.available << c.owned << " " << c.money;
    }

    // Interactable takes the answer from its caller and switches the button and its background
    // together.
    Booster b;
    b.button->Interactable(false);
    EXPECT_FALSE(b.refs().button->interactable());
    EXPECT_EQ(b.refs().boosterBackgroundImage->sprite(), "BoosterNotAvailable");
    b.button->Interactable(true);
    EXPECT_TRUE(b.refs().button->interactable());
    EXPECT_EQ(b.refs().boosterBackgroundImage->sprite(), "BoosterAvailable");
}
