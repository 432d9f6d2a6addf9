/*
 * Keeps the stored sound and haptic settings, the audio source, the haptics engine and the popup's
 * paired buttons in step. The preferences hold the lasting state, with 1 written for off and 0 for
 * on; a toggle handler writes the preference, applies it and then swaps the buttons. The stored
 * values are read back when the popup is shown and on each level load, which needs no view. The
 * restart button reports the level as failed, closes the popup and publishes a new load.
 */
#include "game/Scripts/Presenters/ToggleSettingsPresenter.h"

#include <array>
#include <memory>

#include "framework/Utility/HapticSupport.h"

namespace kv::quill::game::Menu {

namespace events = gametemplate::events;

namespace {
// The view's events by index, so handlers can be detached from whichever view is current.
std::array<engine::ui::UiEvent<>*, 6> EventsOf(ToggleSettingsView& v) {
    // These pointers lead into the view itself, so the array is rebuilt for each use and never
    // stored beyond the call.
    return {&v.onCloseSoundButtonClicked,  &v.onOpenSoundButtonClicked,     &v.onCloseHapticButtonClicked,
            &v.onOpenHapticButtonClicked, &v.onCloseSettingsButtonClicked, &v.onRestartLevelButtonClicked};
}
// The order must match the array in EventsOf. CloseHapticEv is 2, so its listener is added to and
// removed from the third event there; a mismatch would wire buttons to the wrong handlers.
enum ViewEvent { CloseSoundEv, OpenSoundEv, CloseHapticEv, OpenHapticEv, CloseSettingsEv, RestartEv };

void SetShown(const engine::Handle<engine::ui::Button>& button, bool shown) {
    if (auto* b = button.get()) b->gameObject().SetActive(shown);
}
}  // namespace

ToggleSettingsPresenter::~ToggleSettingsPresenter() {
    // The subscribed callback captures this, so it must not remain registered after destruction.
    // The pointer is null if Subscriptions never ran.
    if (_levelLoadSubscription) _levelLoadSubscription->Dispose();
}

void ToggleSettingsPresenter::Construct(engine::messaging::IPublisher<events::CloseMenuEventPtr>& closeMenuEventPublisher,
                                        engine::messaging::ISubscriber<events::LevelLoadEvent>& levelLoadEventSubscriber,
                                        engine::messaging::IPublisher<events::LevelLoadEvent>& levelLoadEventPublisher,
                                        engine::Handle<engine::audio::AudioSource> source,
                                        gametemplate::managers::AnalyticsManager& analyticsManager, GameModel& gameModel,
                                        engine::prefs::IPlayerPrefs& prefs, engine::haptics::Haptics& haptics,
                                        engine::Application& app) {
    _closeMenuEventPublisher = &closeMenuEventPublisher;
    _levelLoadEventSubscriber = &levelLoadEventSubscriber;
    _levelLoadEventPublisher = &levelLoadEventPublisher;
    // Kept as a handle and tested at each use, unlike the plain pointers around it, whose targets
    // must outlive the presenter.
    soundSource = source;
    _analyticsManager = &analyticsManager;
    _gameModel = &gameModel;
    _prefs = &prefs;
    _haptics = &haptics;
    _app = &app;
}

bool ToggleSettingsPresenter::SupportVibration() const { return corekit::utility::HapticSupport::SupportHaptic(*_haptics); }

void ToggleSettingsPresenter::Subscriptions() {
    // Registered after the game's services, so on a level load this runs after theirs.
    _levelLoadSubscription = _levelLoadEventSubscriber->Subscribe([this](const events::LevelLoadEvent&) { OnLevelLoad(); });
}

void ToggleSettingsPresenter::OnLevelLoad() {
    // A missing key reads as 0, so the first load stores 1 and turns haptics off; later loads read
    // 1 and skip this block.
    if (_prefs->GetInt(kFirstPlayKey, 0) == 0) {
        _prefs->SetInt(kFirstPlayKey, 1);
        FirstPlayHapticController();
    }
    // Runs after the first-play step, so it applies the haptic preference that step has just
    // written.
    StartController();
}

void ToggleSettingsPresenter::OnShow(const DataPtr& menuData) {
    Base::OnShow(menuData);
    ToggleSettingsView* v = View();
    // Without data, or with data from a level, the button is left as it is.
    if (v && menuData && menuData->IsHomeScreen()) SetShown(v->references().RestartLevelButton, false);
    // Called ahead of the view check below, so audio and haptics follow the stored settings even
    // when there is no view.
    SettingsControl();
    HapticControl();
    if (!v) return;
    if (auto* text = v->references().versionNumber.get()) text->SetText("V." + _app->version());
    // Opening while open runs this again without OnHide: never attach twice.
    DetachViewHandlers();
    auto ev = EventsOf(*v);
    // The outer lambda may capture by reference because it is used only within this call. The
    // listener it adds lives longer, so it copies the handler and captures this.
    auto attach = [&](ViewEvent which, void (ToggleSettingsPresenter::*handler)()) {
        _viewHandlers.emplace_back(which, ev[which]->AddListener([this, handler] { (this->*handler)(); }));
    };
    attach(CloseSoundEv, &ToggleSettingsPresenter::CloseSound);
    attach(OpenSoundEv, &ToggleSettingsPresenter::OpenSound);
    attach(CloseHapticEv, &ToggleSettingsPresenter::CloseHaptic);
    attach(OpenHapticEv, &ToggleSettingsPresenter::OpenHaptic);
    attach(CloseSettingsEv, &ToggleSettingsPresenter::CloseSettings);
    attach(RestartEv, &ToggleSettingsPresenter::OnRestartLevelButtonClickedHandler);
}

void ToggleSettingsPresenter::OnHide() {
    Base::OnHide();
    DetachViewHandlers();
}

// Each id goes back to the event with the same index on the current view. The list is cleared even
// without a view, so the next showing starts empty.
void ToggleSettingsPresenter::DetachViewHandlers() {
    if (ToggleSettingsView* v = View()) {
        auto ev = EventsOf(*v);
        for (const auto& [which, id] : _viewHandlers) ev[static_cast<std::size_t>(which)]->RemoveListener(id);
    }
    _viewHandlers.clear();
}

void ToggleSettingsPresenter::SettingsControl() {
    const bool muted = IsOff(kSoundKey);
    if (auto* s = soundSource.get()) s->SetMute(muted);
    ShowSoundButtons(muted);
    const bool hapticOff = IsOff(kHapticKey);
    _haptics->SetEnabled(!hapticOff);
    ShowHapticButtons(hapticOff);
}

// Shows or hides the whole haptic row according to device support; the stored setting is not
// changed.
void ToggleSettingsPresenter::HapticControl() {
    if (ToggleSettingsView* v = View())
        if (auto* row = v->references()._hapticObj.get()) row->SetActive(SupportVibration());
}

// Applies the same two settings as SettingsControl but leaves the buttons alone, since a level
// load does not depend on the popup being open.
void ToggleSettingsPresenter::StartController() {
    if (auto* s = soundSource.get()) s->SetMute(IsOff(kSoundKey));
    _haptics->SetEnabled(!IsOff(kHapticKey));
}

void ToggleSettingsPresenter::FirstPlayHapticController() {
    _prefs->SetInt(kHapticKey, 1);
    _haptics->SetEnabled(false);
    ShowHapticButtons(true);
}

// Mutes the sound, despite its name: the "open" button is the one visible while sound is on, so
// pressing it turns sound off. The "close" button then takes its place, and CloseSound unmutes.
void ToggleSettingsPresenter::OpenSound() {
    _prefs->SetInt(kSoundKey, 1);
    if (auto* s = soundSource.get()) s->SetMute(true);
    ShowSoundButtons(true);
}

void ToggleSettingsPresenter::CloseSound() {
    _prefs->SetInt(kSoundKey, 0);
    if (auto* s = soundSource.get()) s->SetMute(false);
    ShowSoundButtons(false);
}

// Turns haptics off, following the same naming as OpenSound; CloseHaptic turns them on again.
void ToggleSettingsPresenter::OpenHaptic() {
    _prefs->SetInt(kHapticKey, 1);
    _haptics->SetEnabled(false);
    ShowHapticButtons(true);
}

void ToggleSettingsPresenter::CloseHaptic() {
    _prefs->SetInt(kHapticKey, 0);
    _haptics->SetEnabled(true);
    ShowHapticButtons(false);
}

void ToggleSettingsPresenter::CloseSettings() {
    _closeMenuEventPublisher->Publish(std::make_shared<const events::MenuEvents::CloseMenuEvent>(MenuNames::SettingsMenu));
}

void ToggleSettingsPresenter::OnRestartLevelButtonClickedHandler() {
    const int level = _gameModel->Level();
    // Reported before the load is published, so the level and coins are those of the attempt being
    // abandoned.
    _analyticsManager->LevelFailed(level, _gameModel->TotalMoney());
    _analyticsManager->LevelFailRestartSettingsView(level);
    _analyticsManager->LevelRestartSettingsView(level);
    CloseSettings();
    // The stored level is unchanged, so the same level is built again.
    _levelLoadEventPublisher->Publish(events::LevelLoadEvent(false));
}

// Exactly one button of the pair is left active: muted shows the "close" button, whose press
// unmutes, and hides the "open" one.
void ToggleSettingsPresenter::ShowSoundButtons(bool muted) {
    if (ToggleSettingsView* v = View()) {
        SetShown(v->references().CloseSoundButton, muted);
        SetShown(v->references().OpenSoundButton, !muted);
    }
}

// Same rule as for sound, with off in place of muted. Without a view nothing happens, and the next
// showing sets the buttons from the preferences.
void ToggleSettingsPresenter::ShowHapticButtons(bool off) {
    if (ToggleSettingsView* v = View()) {
        SetShown(v->references().CloseHapticButton, off);
        SetShown(v->references().OpenHapticButton, !off);
    }
}

}  // namespace kv::quill::game::Menu
