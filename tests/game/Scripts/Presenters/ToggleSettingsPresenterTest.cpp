/*
 * Checks the settings popup against the three places its state lives: the stored preferences, the
 * engine's haptics and mute state, and the buttons shown. A stored 0 means on and any other value
 * means off; loads and openings carry the stored value to the engine, and clicks change both. The
 * last test follows a restart from the popup, where analytics, closing and loading must come in
 * that order.
 */
#include "game/Scripts/Presenters/ToggleSettingsPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/Utility/HapticSupport.h"

using kv::testing::ScreenFixture;

namespace {
namespace events = kv::quill::gametemplate::events;
using kv::quill::game::Menu::MenuNames;
using kv::quill::game::Menu::ToggleSettingsView;
using kv::quill::game::Menu::ToggleSettingsViewData;

// The haptic support answer is kept in static state and asked for once. Forgetting it before and
// after each test stops one test's device from deciding what another sees.
struct SettingsScreen : ScreenFixture {
    SettingsScreen() { kv::quill::corekit::utility::HapticSupport::Forget(); }
    ~SettingsScreen() override { kv::quill::corekit::utility::HapticSupport::Forget(); }

    // A key that was never stored reads as 0, the same as a stored on.
    int Pref(const char* key) { return w.board.prefs->GetInt(key, 0); }
    bool HapticsOn() { return w.Resolve<kv::engine::haptics::Haptics>()->enabled(); }
    bool Muted() { return w.board.audioSource->mute(); }
    // Opens the popup and lets a frame pass so its buttons are wired.
    ToggleSettingsView::References Open(bool fromHome) {
        w.Publish(std::make_shared<const events::MenuEvents::OpenMenuEvent>(
            MenuNames::SettingsMenu, std::make_shared<const ToggleSettingsViewData>(fromHome)));
        w.Step();
        EXPECT_NE(w.SettingsShown(), nullptr);
        return w.SettingsShown()->references();
    }
    static bool Shown(const kv::engine::Handle<kv::engine::ui::Button>& b) { return b->gameObject().activeSelf(); }
};
}  // namespace

TEST_F(SettingsScreen, FirstLevelLoadTurnsHapticsOffOnceAndLaterLoadsKeepThePlayersChoice) {
    // Shows that the first-play default touches haptics alone: the sound setting is applied as it
    // was found.
    w.board.prefs->SetInt("Sound", 1);  // set before the first run: stays muted
    Show(2);
    EXPECT_EQ(Pref("Haptic"), 1);
    EXPECT_EQ(Pref("FirstPlay"), 1);
    EXPECT_FALSE(HapticsOn());
    EXPECT_TRUE(Muted());

    auto refs = Open(false);
    // The Close button is the one shown while a setting is off, and clicking it turns the setting
    // on; the Open button is its opposite.
    EXPECT_TRUE(Shown(refs.CloseHapticButton));
    EXPECT_FALSE(Shown(refs.OpenHapticButton));
    refs.CloseHapticButton->Click();  // haptics on
    EXPECT_EQ(Pref("Haptic"), 0);
    EXPECT_TRUE(HapticsOn());
    EXPECT_TRUE(Shown(refs.OpenHapticButton));
    refs.CloseSoundButton->Click();  // sound on
    EXPECT_EQ(Pref("Sound"), 0);
    EXPECT_FALSE(Muted());
    refs.CloseSettingsButton->Click();
    w.Step();
    EXPECT_EQ(w.SettingsShown(), nullptr);

    // The engine state drifts; the next load puts back what is stored, without the first-play default.
    w.Resolve<kv::engine::haptics::Haptics>()->SetEnabled(false);
    w.board.audioSource->SetMute(true);
    // FirstPlay is already 1, so this load keeps the stored 0 for haptics. Were the default
    // applied again, Haptic would return to 1.
    Show(3);
    EXPECT_EQ(Pref("Haptic"), 0);
    EXPECT_TRUE(HapticsOn());
    EXPECT_FALSE(Muted());
}

TEST_F(SettingsScreen, AnyNonZeroStoredValueCountsAsOff) {
    Show(2);
    // Written after the level load, so it is opening the popup that has to carry these values to
    // the engine.
    w.board.prefs->SetInt("Sound", 2);
    w.board.prefs->SetInt("Haptic", 7);
    auto refs = Open(false);
    EXPECT_TRUE(Muted());
    EXPECT_FALSE(HapticsOn());
    EXPECT_TRUE(Shown(refs.CloseSoundButton));
    EXPECT_FALSE(Shown(refs.OpenSoundButton));
    EXPECT_TRUE(Shown(refs.CloseHapticButton));
    EXPECT_FALSE(Shown(refs.OpenHapticButton));

    refs.CloseSoundButton->Click();
    EXPECT_EQ(Pref("Sound"), 0);
    EXPECT_FALSE(Muted());
    EXPECT_TRUE(Shown(refs.OpenSoundButton));
    EXPECT_FALSE(Shown(refs.CloseSoundButton));
    refs.OpenSoundButton->Click();
    // Turning sound off again stores 1, not the earlier 2: clicks write only 0 or 1.
    EXPECT_EQ(Pref("Sound"), 1);
    EXPECT_TRUE(Muted());
    refs.CloseHapticButton->Click();
    // Needs the click before it, which turned haptics on and brought this button up. The pair
    // takes the stored 7 to 0 and then to 1.
    refs.OpenHapticButton->Click();
    EXPECT_EQ(Pref("Haptic"), 1);
    EXPECT_FALSE(HapticsOn());
}

TEST_F(SettingsScreen, ShowsTheVersionAndHidesWhatTheDeviceOrTheHomeScreenCannotUse) {
    w.board.scene.app().SetVersion("2.3.4");
    // Has to come before the first popup asks, since that answer is kept for the rest of the test.
    w.board.haptic->SetSupported(false);
    Show(2);
    auto refs = Open(true);
    EXPECT_EQ(refs.versionNumber->text(), "V.2.3.4");
    EXPECT_FALSE(refs._hapticObj->activeSelf());
    EXPECT_FALSE(refs.RestartLevelButton->gameObject().activeSelf());
    refs.CloseSettingsButton->Click();
    w.Step();

    // A popup opened from game play is made afresh from the template: the restart button is back.
    w.board.haptic->SetSupported(true);  // asked once per run: the row stays hidden
    refs = Open(false);
    EXPECT_TRUE(refs.RestartLevelButton->gameObject().activeSelf());
    EXPECT_FALSE(refs._hapticObj->activeSelf());
    // One query over both openings proves that the second popup used the kept answer.
    EXPECT_EQ(w.board.haptic->supportQueries(), 1);
}

TEST_F(SettingsScreen, RestartReportsClosesThenLoadsTheSameLevelOnce) {
    Show(4);
    w.Model().SetTotalMoney(35);
    std::vector<std::string> order;
    // Joins the ids recorded up to the moment of the call. Calling it inside the close handler
    // shows which reports had been sent before the close.
    auto designEvents = [&] {
        std::string ids;
        for (const auto& e : w.board.analytics->events())
            if (e.id.find("SettingsView") != std::string::npos) ids += e.id + ";";
        return ids;
    };
    Sub<events::CloseMenuEventPtr>([&](const auto&) { order.push_back("close after " + designEvents()); });
    Sub<events::LevelLoadEvent>([&](const events::LevelLoadEvent& e) {
        // Notes the popup's state while the load message is being delivered; checking after the
        // click could not tell which came first.
        order.push_back(std::string("load ") + (w.Settings().IsAlreadyOpened() ? "open" : "closed") +
                        (e.IsOpenCutoff() ? " cutoff" : ""));
    });
    // Drops the calls made by Show, so that the first one left is the restart's.
    w.board.publisher->Clear();
    const int loadsBefore = levelLoads;

    Refs().SettingsButton->Click();  // the game-play screen's way in
    w.Step();
    // With handlers attached twice, one click would put extra entries in the order list and raise
    // the load count by two.
    Open(false);  // opened again while open: the handlers are not attached twice
    w.SettingsShown()->references().RestartLevelButton->Click();

    // The ids end in the level padded to five digits, 00004 for level 4. The load carries no
    // cutoff flag.
    EXPECT_EQ(order, (std::vector<std::string>{"close after Fail:SettingsView:00004;Restart:SettingsView:00004;",
                                               "load closed"}));
    ASSERT_FALSE(w.board.publisher->calls().empty());
    const auto failed = w.board.publisher->calls().front();
    // A restart is reported as a finished but not completed level, with the player's money, 35, as
    // the score.
    EXPECT_TRUE(failed.finished);
    EXPECT_FALSE(failed.completed);
    EXPECT_EQ(failed.level, 4);
    EXPECT_EQ(failed.score, 35.0f);
    EXPECT_EQ(levelLoads, loadsBefore + 1);
    EXPECT_EQ(w.Model().Level(), 4);
    EXPECT_TRUE(levelEnds.empty()) << "a restart is no level end";
    w.Step();
    ASSERT_NE(w.PlayView(), nullptr);
    EXPECT_EQ(Refs().LevelText->text(), "Lvl 4");
}
