/*
 * Checks the flight of coin, diamond and blast bursts: a burst may wait, then flies to an icon,
 * and coins and blasts report through events of their own. The helper clones one original under a
 * view for each flight and records what the listeners hear. Tests start a clone with its setup
 * call, run the scene in small frames, and compare the records and whether the clone still exists.
 */
#include "game/Scripts/Objects/UiParticleSystem.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Scene/WidgetTemplates.h"

using namespace kv::engine;
using kv::quill::gametemplate::Objects::UiParticleSystem;
using kv::quill::gametemplate::Objects::UiParticleSystemType;
using kv::quill::game::scene::WidgetTemplates;

namespace {
// The game-play screen's way: clone the scene's burst per flight and listen on the clone.
struct Coins {
    Scene scene;
    GameObject* canvas;
    GameObject* view;
    GameObject* coinIcon;
    UiParticleSystem* original;
    // Tests read only the count, since the clone behind the pointer may be gone by the time they
    // look.
    std::vector<std::pair<UiParticleSystem*, int>> paid;
    std::vector<int> blasts;
    Coins() {
        InstallRuntimeSystems(scene);
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        view = &scene.CreateObject("View", canvas);
        view->AddComponent<ui::RectTransform>().Stretch();
        coinIcon = &scene.CreateObject("CoinIcon", view);
        coinIcon->AddComponent<ui::RectTransform>().SetAnchoredPosition({400.0f, 850.0f});
        original = &WidgetTemplates::MakeCoinParticle(scene, *canvas);
    }
    // The clone hangs under the view, so hiding or destroying the view reaches the flight. Type
    // and listeners are set before the caller starts it, so no report is missed.
    UiParticleSystem& Clone(UiParticleSystemType type = UiParticleSystemType::Coin) {
        auto& copy = scene.Instantiate(original->gameObject(), view);
        auto& system = *copy.GetComponent<UiParticleSystem>();
        system.SetType(type);
        system.onLastParticleFinish.AddListener([this](UiParticleSystem& s, int count) { paid.emplace_back(&s, count); });
        system.onLastBlastParticleFinish.AddListener([this](UiParticleSystem&, int id) { blasts.push_back(id); });
        return system;
    }
    // Runs frames of 10 ms, so 0.25 s makes 25 of them and waits and arrivals fall between frames
    // as in play.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100.0); ++i) scene.FrameSeconds(0.01);
    }
};
}  // namespace

TEST(UiParticleSystem, ACoinPaysOnceWhenItArrivesAndThenGoes) {
    Coins w;
    auto& coin = w.Clone();
    // The handle turns empty once the object is destroyed, so it can still be asked when the plain
    // reference can no longer be used.
    Handle<GameObject> object(coin.gameObject());
    // Index 2 with a wait of 0.15 s leaves after 0.3 s, so at 0.25 s the coin must still be
    // waiting.
    coin.SetupParticle(1, w.coinIcon->transform(), 0.15f, 2);
    w.Run(0.25);
    EXPECT_TRUE(coin.particleEffect()->isWaiting()) << "leaves after index x wait of real time";
    w.Run(2.0);
    ASSERT_EQ(w.paid.size(), 1u);
    EXPECT_EQ(w.paid[0].second, 1);
    EXPECT_FALSE(object) << "it removed itself";
    EXPECT_TRUE(w.original->gameObject().activeInHierarchy()) << "the original stays";
}

TEST(UiParticleSystem, HidingIsNotGoingButDestructionBeforeArrivalStillPays) {
    Coins w;
    auto& hidden = w.Clone();
    // With index 0 and no wait the coin leaves at once, so it is in the air when the view is
    // hidden.
    hidden.SetupParticle(1, w.coinIcon->transform(), 0.0f, 0);
    w.Run(0.1);
    w.view->SetActive(false);  // the screen hidden mid-flight
    w.Run(0.1);
    EXPECT_TRUE(w.paid.empty());
    w.view->SetActive(true);
    w.Run(2.0);
    ASSERT_EQ(w.paid.size(), 1u) << "paid on arrival, not when hidden";

    auto& lost = w.Clone();
    lost.SetupParticle(1, w.coinIcon->transform(), 0.0f, 0);
    w.Run(0.1);
    w.scene.Destroy(*w.view);  // the screen goes with the coin in the air
    w.Run(0.1);
    ASSERT_EQ(w.paid.size(), 2u);
    EXPECT_EQ(w.paid[1].second, 1);
}

TEST(UiParticleSystem, ADiamondGoesSilentlyAndABlastReportsItsObject) {
    Coins w;
    auto& diamond = w.Clone(UiParticleSystemType::Diamond);
    Handle<GameObject> diamondObject(diamond.gameObject());
    diamond.SetupParticle(1, w.coinIcon->transform(), 0.0f, 0);
    auto& blast = w.Clone(UiParticleSystemType::Blast);
    // The id 42 has to come back through the blast's own event, while the coin record stays empty
    // for both flights.
    blast.SetupBlastParticle(42, w.coinIcon->transform());
    w.Run(2.0);
    EXPECT_FALSE(diamondObject);
    EXPECT_TRUE(w.paid.empty());
    EXPECT_EQ(w.blasts, std::vector<int>{42});
}
