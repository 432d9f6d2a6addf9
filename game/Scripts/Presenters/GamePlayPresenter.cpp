/*
 * Runs the screen of a level in play: it answers the view's buttons and the game's events, keeps
 * moves, coins and booster stock in step with what is shown, and decides when a level is won or
 * lost. Construct must come first, since the other methods use the stored pointers without checks.
 * OnShow attaches the buttons and refreshes the screen, OnHide detaches them. Changes flow from an
 * event or a press into GameModel or _moveCount and from there to the view. _isLevelEnd keeps an
 * outcome from being handled twice, while _alive and _showing let delayed work notice that its
 * presenter or showing is gone.
 */
#include "game/Scripts/Presenters/GamePlayPresenter.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/Utility/SaturatingMath.h"
#include "game/Scripts/Views/SuccessViewData.h"
#include "game/Scripts/Views/ToggleSettingsViewData.h"

namespace kv::quill::game::Menu {

namespace events = gametemplate::events;
using gametemplate::level::SoundType;
using gametemplate::Objects::BoosterButton;
using gametemplate::Objects::UiParticleSystem;
using corekit::utility::SaturatingMath;

namespace {
// The view's events by index, so handlers can be detached from whichever view is current.
std::array<engine::ui::UiEvent<>*, 7> EventsOf(GamePlayView& v) {
    // The order must match ViewEvent, whose values index this array: Swap is 2, and
    // onSwapButtonClicked sits at index 2. A new event needs the same place in both and a larger
    // array size.
    return {&v.onLightBallButtonClicked,           &v.onShuffleButtonClicked,   &v.onSwapButtonClicked,
            &v.onBoosterExplainCloseButtonClicked, &v.onLevelRetryButtonClicked, &v.onExtraMoveCountButtonClicked,
            &v.onSettingsButtonClicked};
}
enum ViewEvent { LightBall, Shuffle, Swap, ExplainClose, Retry, ExtraMoves, Settings };
}  // namespace

// Only stores what it is given. References become raw pointers, so their objects must outlive
// their use here; scene objects come as handles, which are tested for null at each use because
// they can go first. The input manager is shared and so kept alive.
void GamePlayPresenter::Construct(
    Pub<events::OpenMenuEventPtr>& openMenuEventPublisher,
    Pub<events::CloseAllBoosterBooleanEvent>& closeAllBoosterBooleanPublisher,
    Pub<events::LevelEndEvent>& levelEndEventPublisher, Pub<events::LevelLoadEvent>& levelLoadEventPublisher,
    Pub<events::OpenInputEvent>& openInputEventPublisher, Pub<events::CloseInputEvent>& closeInputEventPublisher,
    Pub<events::HammerBoosterClicked>& shuffleBoosterClickedPublisher,
    Pub<events::SwapBoosterClicked>& swapBoosterClickedPublisher,
    Pub<events::LightningBallBoosterClicked>& lightBallBoosterClickedPublisher,
    Sub<events::DecreaseMoveCountEvent>& decreaseMoveCountEventSubscriber,
    Sub<events::LevelCompleteCheckEvent>& levelCompleteCheckEventSubscriber,
    Sub<events::CloseExplainPanelsEvent>& closeExplainPanelsEventSubscriber,
    Sub<events::UpdateDiamondEvent>& updateDiamondEventSubscriber,
    Sub<events::UseRangeBoosterEvent>& useRangeBoosterEventSubscriber, GameModel& gameModel,
    engine::Handle<UiParticleSystem> uiParticleSystem,
    engine::Handle<gametemplate::Objects::LevelEndConfetti> levelEndConfetti,
    gametemplate::level::SoundController& soundController, gametemplate::managers::AnalyticsManager& analyticsManager,
    engine::Handle<gametemplate::Objects::MoveCountObject> moveCountObject,
    engine::Handle<gametemplate::Objects::ThrowBall> throwBall, engine::haptics::Haptics& haptics,
    engine::tasks::TaskScheduler& scheduler, engine::tween::TweenManager& tweens, engine::Scene& scene,
    Sub<events::GainStarEvent>& gainStarEventSubscriber,
    Sub<events::CloseLevel0TutorialEvent>& closeLevel0TutorialEventSubscriber,
    Pub<events::TutorialItemParticleEvent>& tutorialItemParticlePublisher,
    std::shared_ptr<gametemplate::managers::InputManager> inputManager,
    engine::Handle<gametemplate::Objects::TutorialHandGesture> tutorialHandGesture) {
    _openMenuEventPublisher = &openMenuEventPublisher;
    _closeAllBoosterBooleanPublisher = &closeAllBoosterBooleanPublisher;
    _levelEndEventPublisher = &levelEndEventPublisher;
    _levelLoadEventPublisher = &levelLoadEventPublisher;
    _openInputEventPublisher = &openInputEventPublisher;
    _closeInputEventPublisher = &closeInputEventPublisher;
    _shuffleBoosterClickedPublisher = &shuffleBoosterClickedPublisher;
    _swapBoosterClickedPublisher = &swapBoosterClickedPublisher;
    _lightBallBoosterClickedPublisher = &lightBallBoosterClickedPublisher;
    _decreaseMoveCountEventSubscriber = &decreaseMoveCountEventSubscriber;
    _levelCompleteCheckEventSubscriber = &levelCompleteCheckEventSubscriber;
    _closeExplainPanelsEventSubscriber = &closeExplainPanelsEventSubscriber;
    _updateDiamondEventSubscriber = &updateDiamondEventSubscriber;
    _useRangeBoosterEventSubscriber = &useRangeBoosterEventSubscriber;
    _gameModel = &gameModel;
    _uiParticleSystem = uiParticleSystem;
    _levelEndConfetti = levelEndConfetti;
    _soundController = &soundController;
    _analyticsManager = &analyticsManager;
    _moveCountObject = moveCountObject;
    _throwBall = throwBall;
    _haptics = &haptics;
    _scheduler = &scheduler;
    _tweens = &tweens;
    _scene = &scene;
    _gainStarEventSubscriber = &gainStarEventSubscriber;
    _closeLevel0TutorialEventSubscriber = &closeLevel0TutorialEventSubscriber;
    _tutorialItemParticlePublisher = &tutorialItemParticlePublisher;
    _inputManager = std::move(inputManager);
    _tutorialHandGesture = tutorialHandGesture;
}

// Every subscription goes into _bagBuilder because the lambdas capture this: they have to be
// released before the presenter is gone. A DecreaseMoveCountEvent takes exactly one move; moves
// are added through ExtraMoveCountButtonHandler.
void GamePlayPresenter::Subscriptions() {
    _bagBuilder->Add(_decreaseMoveCountEventSubscriber->Subscribe(
        [this](const events::DecreaseMoveCountEvent&) { UpdateMoveCount(-1); }));
    _bagBuilder->Add(_levelCompleteCheckEventSubscriber->Subscribe(
        [this](const events::LevelCompleteCheckEvent& e) { CheckLevelComplete(e.IsLevelComplete()); }));
    _bagBuilder->Add(
        _closeExplainPanelsEventSubscriber->Subscribe([this](const events::CloseExplainPanelsEvent&) { CloseExplainPanels(); }));
    // The amount goes to the coins: that is what the success screen's payout means by it.
    _bagBuilder->Add(_updateDiamondEventSubscriber->Subscribe(
        [this](const events::UpdateDiamondEvent& e) { UpdateTotalMoney(e.DiamondCount()); }));
    // The hammer stock drops on this event, when the hammer is used, and not when its button is
    // pressed.
    _bagBuilder->Add(
        _useRangeBoosterEventSubscriber->Subscribe([this](const events::UseRangeBoosterEvent&) { UseShuffleButton(); }));
    _bagBuilder->Add(_gainStarEventSubscriber->Subscribe(
        [this](const events::GainStarEvent& e) { GainStar(e.Count(), e.Transform()); }));
    _bagBuilder->Add(_closeLevel0TutorialEventSubscriber->Subscribe(
        [this](const events::CloseLevel0TutorialEvent& e) { CloseLevel0Tutorial(e.TutorialId()); }));
}

void GamePlayPresenter::OnShow(const DataPtr& menuData) {
    Base::OnShow(menuData);
    // A win sequence from an earlier showing compares this number with its own and stops when they
    // differ.
    ++_showing;
    _isLevelEnd = false;
    if (GamePlayView* v = View()) {
        auto ev = EventsOf(*v);
        // Each listener id is kept with its event's index, so OnHide can remove exactly these
        // listeners and no others.
        auto attach = [&](ViewEvent which, void (GamePlayPresenter::*handler)()) {
            _viewHandlers.emplace_back(which, ev[which]->AddListener([this, handler] { (this->*handler)(); }));
        };
        attach(LightBall, &GamePlayPresenter::LightBallButtonHandler);
        attach(Shuffle, &GamePlayPresenter::ShuffleButtonHandler);
        attach(Swap, &GamePlayPresenter::SwapButtonHandler);
        attach(ExplainClose, &GamePlayPresenter::BoosterExplainCloseButtonHandler);
        // A listener of its own, so the press still sounds when the close handler returns early
        // during the hammer tutorial.
        attach(ExplainClose, &GamePlayPresenter::CloseSoundHandler);
        attach(Retry, &GamePlayPresenter::LevelRetryButtonHandler);
        attach(ExtraMoves, &GamePlayPresenter::ExtraMoveCountButtonHandler);
        attach(Settings, &GamePlayPresenter::SettingsButtonClickedHandler);
    }
    HideMoveCountFailPanel();
    // Has to run before the booster refresh below: on tutorailLevel3 it sets the hammer stock that
    // UpdateBoosterButtons then shows.
    Tutorial();
    SetMoveCount(menuData ? menuData->LevelData().BallCount : 0);
    SetTotalMoney(_gameModel->TotalMoney());
    SetLevel(_gameModel->Level());
    CheckLockedBoostersText();
    CheckedLockedImage();
    UpdateBoosterButtons();
    // Adding zero leaves the balance alone but writes the diamond text and sets the extra-moves
    // button.
    UpdateTotalDiamond(0);
}

// The handlers must go before the next OnShow adds them again, or one press would run each of them
// twice. Without a view there is nothing to detach from, and the ids are just dropped.
void GamePlayPresenter::OnHide() {
    Base::OnHide();
    if (GamePlayView* v = View()) {
        auto ev = EventsOf(*v);
        for (const auto& [which, id] : _viewHandlers) ev[static_cast<std::size_t>(which)]->RemoveListener(id);
    }
    _viewHandlers.clear();
}

// --- Counters ---

void GamePlayPresenter::SetTotalMoney(int money) {
    if (GamePlayView* v = View()) SetText(v->references().TotalMoneyText, std::to_string(money));
}

// Adds to the stored coins; a price comes in as a negative count. The sum saturates instead of
// overflowing and is then held at zero: 30 coins and -50 give -20, stored as 0. What can be bought
// depends on the coins, so the buttons are refreshed as well.
void GamePlayPresenter::UpdateTotalMoney(int count) {
    _gameModel->SetTotalMoney(SaturatingMath::Add(_gameModel->TotalMoney(), count));
    if (_gameModel->TotalMoney() <= 0) _gameModel->SetTotalMoney(0);
    SetTotalMoney(_gameModel->TotalMoney());
    // Skipped while no moves are left, so a caller that adds both moves and coins must add the
    // moves first.
    if (_moveCount >= 1) UpdateBoosterButtons();
    UpdateExtraMoveCountButton();
}

// Exactly the price is enough. ExtraMoveCountButtonHandler makes the same comparison for itself,
// so the two must be changed together.
void GamePlayPresenter::UpdateExtraMoveCountButton() {
    if (GamePlayView* v = View())
        if (auto* b = v->references().ExtraMoveCountButton.get())
            b->SetInteractable(_gameModel->TotalMoney() >= _extraMoveCountPrice);
}

void GamePlayPresenter::UpdateTotalDiamond(int count) {
    _gameModel->SetTotalDiamond(SaturatingMath::Add(_gameModel->TotalDiamond(), count));
    if (_gameModel->TotalDiamond() <= 0) _gameModel->SetTotalDiamond(0);
    UpdateExtraMoveCountButton();
    if (GamePlayView* v = View()) SetText(v->references().TotalDiamondText, std::to_string(_gameModel->TotalDiamond()));
}

// Levels below 1 are labelled "Tutorial"; from 1 on the number shows, so level 7 reads "Lvl 7".
void GamePlayPresenter::SetLevel(int level) {
    if (GamePlayView* v = View())
        SetText(v->references().LevelText, _gameModel->Level() < 1 ? std::string("Tutorial") : "Lvl " + std::to_string(level));
}

void GamePlayPresenter::CheckLockedBoostersText() {
    GamePlayView* v = View();
    if (!v || v->references().LockedImageTextList.empty()) return;
    SetText(v->references().LockedImageTextList[0], "Level " + std::to_string(_openShuffleLevel));
}

// Only unlocks: below _openShuffleLevel nothing is touched, and the lock and the button keep
// whatever state the view gave them. Reaching exactly that level is enough to open the booster.
void GamePlayPresenter::CheckedLockedImage() {
    GamePlayView* v = View();
    if (!v || _gameModel->Level() < _openShuffleLevel) return;
    if (!v->references().LockedImageList.empty()) SetShown(v->references().LockedImageList[0], false);
    if (auto* widget = v->references().ShuffleBoosterButton.get()) widget->gameObject().SetActive(true);
}

// The button named Shuffle shows the hammer stock. The swap and light ball buttons are not
// refreshed here, which is why their handlers update their own count text.
void GamePlayPresenter::UpdateBoosterButtons() {
    GamePlayView* v = View();
    BoosterButton* widget = v ? v->references().ShuffleBoosterButton.get() : nullptr;
    if (!widget) return;
    widget->UpdatePriceText();
    widget->UpdateCountText(_gameModel->HammerBoosterCount());
    widget->CheckBoosterState();
    widget->CheckBoosterInteractable(_gameModel->TotalMoney());
}

// One press takes one of three paths. With stock it announces the click and leaves the stock for
// UseShuffleButton to lower. Without stock it asks the widget whether the coins buy more and, if
// so, adds them, charges the price and announces the click. If the widget refuses, it returns
// without a sound.
void GamePlayPresenter::ShuffleButtonHandler() {
    GamePlayView* v = View();
    if (!v) return;
    const auto& refs = v->references();
    auto showClose = [&] {
        if (auto* b = refs.BoosterExplainCloseButton.get()) b->gameObject().SetActive(true);
    };
    if (_gameModel->HammerBoosterCount() >= 1) {
        showClose();
        Sound(SoundType::button);
        _shuffleBoosterClickedPublisher->Publish(events::HammerBoosterClicked{});
        // In the hammer tutorial the press moves the lesson on: the overlay and its hand go, the
        // hand widget shows the hand at the current step's index, and the slots of Tutorial2Step1
        // light up.
        if (_gameModel->Tutorial() == kHammerTutorialStep && _gameModel->Level() == tutorailLevel3) {
            CloseHandGesture();
            if (auto* hands = _tutorialHandGesture.get()) hands->ShowHandGesture(_gameModel->Tutorial());
            HighlightSlots(_inputManager->Tutorial2Step1());
        }
        return;
    }
    BoosterButton* widget = refs.ShuffleBoosterButton.get();
    if (!widget || !widget->BuyExtraCount(_gameModel->TotalMoney())) return;
    showClose();
    // The stock goes up before the charge, because UpdateTotalMoney redraws the booster button and
    // would otherwise show the old count. If BuyExtraCounter gives 3 on an empty stock, the button
    // reads 3 at once.
    _gameModel->SetHammerBoosterCount(SaturatingMath::Add(_gameModel->HammerBoosterCount(), widget->BuyExtraCounter()));
    UpdateTotalMoney(-widget->BoosterPrice());
    Sound(SoundType::button);
    _shuffleBoosterClickedPublisher->Publish(events::HammerBoosterClicked{});
}

// Takes one hammer, then leaves the booster mode and refreshes the button from the lowered stock.
// During the hammer tutorial the closing step returns early, but the hammer is still taken.
void GamePlayPresenter::UseShuffleButton() {
    _analyticsManager->ClickHammer(_gameModel->Level());
    _gameModel->SetHammerBoosterCount(SaturatingMath::Add(_gameModel->HammerBoosterCount(), -1));
    if (GamePlayView* v = View())
        if (auto* widget = v->references().ShuffleBoosterButton.get()) widget->UpdateCountText(_gameModel->HammerBoosterCount());
    BoosterExplainCloseButtonHandler();
    UpdateBoosterButtons();
}

void GamePlayPresenter::SwapButtonHandler() {
    if (GamePlayView* v = View())
        ExplainedBoosterHandler(v->references().SwapBoosterButton, v->references().SwapBoosterExplainBG,
                                &GamePlayPresenter::PublishSwapClicked, &GameModel::SwapBoosterCount,
                                &GameModel::SetSwapBoosterCount);
}

void GamePlayPresenter::LightBallButtonHandler() {
    if (GamePlayView* v = View())
        ExplainedBoosterHandler(v->references().LightBallBoosterButton, v->references().LightBallBoosterExplainBG,
                                &GamePlayPresenter::PublishLightBallClicked, &GameModel::GroupBoosterCount,
                                &GameModel::SetGroupBoosterCount);
}

// Shared by the swap and light ball buttons; the member pointers choose the stock and the event.
// When the widget refuses to buy, the press opens the explain panel and announces the click. When
// it agrees, the press only adds stock and charges the price, and no panel opens.
void GamePlayPresenter::ExplainedBoosterHandler(const engine::Handle<BoosterButton>& widget,
                                                const engine::Handle<engine::GameObject>& panel,
                                                void (GamePlayPresenter::*publish)(), int (GameModel::*stock)() const,
                                                void (GameModel::*setStock)(int)) {
    BoosterButton* w = widget.get();
    if (!w) return;
    if (!w->BuyExtraCount(_gameModel->TotalMoney())) {
        Sound(SoundType::button);
        if (GamePlayView* v = View()) SetShown(v->references().BoosterExplainBG, true);
        SetShown(panel, true);
        (this->*publish)();
        return;
    }
    (_gameModel->*setStock)(SaturatingMath::Add((_gameModel->*stock)(), w->BuyExtraCounter()));
    UpdateTotalMoney(-w->BoosterPrice());
}

void GamePlayPresenter::UseSwapBooster() {
    if (GamePlayView* v = View())
        UseExplainedBooster(v->references().SwapBoosterButton, &GameModel::SwapBoosterCount,
                            &GameModel::SetSwapBoosterCount);
}

void GamePlayPresenter::UseLightBallButton() {
    if (GamePlayView* v = View())
        UseExplainedBooster(v->references().LightBallBoosterButton, &GameModel::GroupBoosterCount,
                            &GameModel::SetGroupBoosterCount);
}

// Takes one from the chosen stock and shows the count read back from the model, so the label
// matches what was stored.
void GamePlayPresenter::UseExplainedBooster(const engine::Handle<BoosterButton>& widget,
                                            int (GameModel::*stock)() const, void (GameModel::*setStock)(int)) {
    (_gameModel->*setStock)(SaturatingMath::Add((_gameModel->*stock)(), -1));
    if (auto* w = widget.get()) w->UpdateCountText((_gameModel->*stock)());
    BoosterExplainCloseButtonHandler();
    UpdateBoosterButtons();
}

void GamePlayPresenter::PublishSwapClicked() { _swapBoosterClickedPublisher->Publish(events::SwapBoosterClicked{}); }

void GamePlayPresenter::PublishLightBallClicked() {
    _lightBallBoosterClickedPublisher->Publish(events::LightningBallBoosterClicked{});
}

// Reached from the close button and after a booster is used. Up to tutorial step 6 it does nothing
// at all; from step 7 on it ends the booster modes through the event and hides the close button
// and the panels.
void GamePlayPresenter::BoosterExplainCloseButtonHandler() {
    // During the hammer tutorial the range mode must stay on.
    if (_gameModel->Tutorial() <= 6) return;
    _closeAllBoosterBooleanPublisher->Publish(events::CloseAllBoosterBooleanEvent{});
    if (GamePlayView* v = View()) {
        if (auto* b = v->references().BoosterExplainCloseButton.get()) b->gameObject().SetActive(false);
        SetShown(v->references().BoosterExplainBG, false);
        SetShown(v->references().ShuffleBoosterExplainBG, false);
    }
}

// Hides the panels whatever the tutorial step is. Unlike BoosterExplainCloseButtonHandler it sends
// no event and leaves the close button showing.
void GamePlayPresenter::CloseExplainPanels() {
    if (GamePlayView* v = View()) {
        SetShown(v->references().BoosterExplainBG, false);
        SetShown(v->references().ShuffleBoosterExplainBG, false);
    }
}

void GamePlayPresenter::CloseSoundHandler() { Sound(SoundType::button); }

void GamePlayPresenter::SettingsButtonClickedHandler() {
    Sound(SoundType::button);
    _openMenuEventPublisher->Publish(std::make_shared<const events::MenuEvents::OpenMenuEvent>(
        MenuNames::SettingsMenu, std::make_shared<const ToggleSettingsViewData>(false)));
}

// --- Level outcome ---

void GamePlayPresenter::SetMoveCount(int moveCount) {
    // Sets the count for a fresh level instead of changing it: a warning left from before is
    // stopped, and no end is announced, so a start at 0 does not end the level here.
    _moveCount = moveCount;
    if (auto* counter = _moveCountObject.get()) {
        counter->UpdateMoveCount(moveCount);
        counter->StopWarningParticle();
    }
    if (GamePlayView* v = View()) SetText(v->references().MoveCountText, std::to_string(moveCount));
}

// Changes the count by -1 for a move or by kExtraMoveCount for a purchase. The warning runs at 5
// moves and fewer, so going from 6 to 5 starts it and a purchase that lifts the count above 5
// stops it.
void GamePlayPresenter::UpdateMoveCount(int counter) {
    _moveCount = SaturatingMath::Add(_moveCount, counter);
    if (auto* object = _moveCountObject.get()) {
        if (_moveCount <= 5)
            object->PlayWarningParticle();
        else
            object->StopWarningParticle();
    }
    // At zero the input closes and the end is announced, but _isLevelEnd stays as it was:
    // CheckLevelComplete still has to tell whether the last move won or lost.
    if (_moveCount <= 0) {
        _moveCount = 0;
        _closeInputEventPublisher->Publish(events::CloseInputEvent{});
        _levelEndEventPublisher->Publish(events::LevelEndEvent(true));
    } else {
        HideMoveCountFailPanel();
    }
    // Comes after the count is held at zero, so neither display gets a negative number.
    if (auto* object = _moveCountObject.get()) object->UpdateMoveCount(_moveCount);
    if (GamePlayView* v = View()) SetText(v->references().MoveCountText, std::to_string(_moveCount));
}

// Settles the outcome. A win counts with any number of moves left, a loss only with none, and
// otherwise play goes on. The first outcome sets _isLevelEnd, and repeats of it are dropped, so
// analytics, sounds and the win sequence run once.
void GamePlayPresenter::CheckLevelComplete(bool isComplete) {
    if (isComplete) {
        // A win that comes after the loss was shown replaces it. The loss set _isLevelEnd when it
        // opened the panel, so the flag is cleared here, or the next check would drop the win.
        if (_isMoveCountOpen) {
            _isLevelEnd = false;
            HideMoveCountFailPanel();
        }
        if (_isLevelEnd) return;
        _closeInputEventPublisher->Publish(events::CloseInputEvent{});
        _levelEndEventPublisher->Publish(events::LevelEndEvent(true));
        GamePlayView* v = View();
        if (v)
            if (auto* widget = v->references().ShuffleBoosterButton.get()) widget->Interactable(false);
        _analyticsManager->LevelCompleted(_gameModel->Level(), _gameModel->TotalMoney());
        _analyticsManager->LevelComplete(_gameModel->Level(), _gameModel->TotalMoney(), _gameModel->TotalDiamond(),
                                         _moveCount);
        _isLevelEnd = true;
        engine::Log::Info("SUCCESS");
        if (v)
            if (auto* b = v->references().SettingsButton.get()) b->SetInteractable(false);
        if (auto* confetti = _levelEndConfetti.get()) confetti->PlayConfetti();
        Sound(SoundType::confetti);
        // Not waited for, as it takes seconds. It carries the current _showing by value so that it
        // can later tell whether its level is still the one on screen.
        WinSequence(_alive, _showing).Forget();
        return;
    }
    if (_moveCount <= 0) {
        if (_isLevelEnd) return;
        _closeInputEventPublisher->Publish(events::CloseInputEvent{});
        _levelEndEventPublisher->Publish(events::LevelEndEvent(true));
        // Stays set until bought moves, a retry or a new showing clears it, so further checks at
        // zero moves do not report the loss again.
        _isLevelEnd = true;
        engine::Log::Info("FAIL");
        ShowMoveCountFailPanel();
        _analyticsManager->LevelFailMoveCount(_gameModel->Level());
        return;
    }
    // Moves are left and the level is still open, so a loss panel on screen no longer holds.
    if (_isMoveCountOpen) HideMoveCountFailPanel();
}

// Plays out a win: 1 s of pause, the cannon for leftover moves, 2.5 s more, then the success
// screen. The presenter or the showing may end meanwhile, so both are tested after each wait,
// before any member is used again.
engine::tasks::Task<> GamePlayPresenter::WinSequence(std::weak_ptr<const bool> alive, int showing) {
    // alive is tested first because _showing is a member and must not be read once the presenter
    // is gone. A run started in showing 3 ends as soon as _showing is 4.
    auto left = [&] { return alive.expired() || showing != _showing; };
    co_await _scheduler->Delay(1.0);
    if (left()) co_return;
    // With no moves left, or without a cannon, the sequence goes straight on to the second pause.
    if (_moveCount >= 1)
        if (auto* cannon = _throwBall.get()) {
            co_await cannon->InstantiateNewBall(*this);
            if (left()) co_return;
        }
    co_await _scheduler->Delay(2.5);
    if (left()) co_return;
    Sound(SoundType::complete);
    // _moveCount is read only now, after the cannon has run, so the success screen gets the value
    // as it stands at the end of the sequence.
    _openMenuEventPublisher->Publish(std::make_shared<const events::MenuEvents::OpenMenuEvent>(
        MenuNames::SuccessMenu,
        std::make_shared<const SuccessViewData>(_gameModel->Level(), static_cast<float>(_moveCount))));
}

void GamePlayPresenter::ShowMoveCountFailPanel() {
    Sound(SoundType::fail);
    GamePlayView* v = View();
    if (v) SetText(v->references().ExtraMoveCountPriceText, std::to_string(_extraMoveCountPrice));
    // A refresh with zero: it brings the diamond text and the extra-moves button up to date before
    // the panel appears.
    UpdateTotalDiamond(0);
    _isMoveCountOpen = true;
    if (!v) return;
    SetShown(v->references().MoveCountFailPanel, true);
    if (auto* b = v->references().ShuffleButton.get()) {
        // Has to be read before the next line hides the button, or it would be false every time.
        _shuffleButtonShownBeforePanel = b->gameObject().activeSelf();
        b->gameObject().SetActive(false);
    }
}

void GamePlayPresenter::HideMoveCountFailPanel() {
    _isMoveCountOpen = false;
    if (GamePlayView* v = View()) SetShown(v->references().MoveCountFailPanel, false);
}

// Trades coins for moves and resumes the level. The balance is tested here as well as in the
// button's state, so a press with too few coins neither charges nor adds moves.
void GamePlayPresenter::ExtraMoveCountButtonHandler() {
    if (_gameModel->TotalMoney() < _extraMoveCountPrice) return;
    Sound(SoundType::button);
    _analyticsManager->ClickExtraMoveCount(_gameModel->Level());
    _levelEndEventPublisher->Publish(events::LevelEndEvent(false));
    _openInputEventPublisher->Publish(events::OpenInputEvent{});
    // Copied first, because HideMoveCountFailPanel clears the flag.
    const bool wasOpen = _isMoveCountOpen;
    HideMoveCountFailPanel();
    // The panel hid the hammer button; play goes on, so it comes back as it was.
    if (wasOpen)
        if (GamePlayView* v = View())
            if (auto* b = v->references().ShuffleButton.get()) b->gameObject().SetActive(_shuffleButtonShownBeforePanel);
    // Moves come before coins: at a loss _moveCount is 0, and UpdateTotalMoney refreshes the
    // booster button only from 1 move up. The other way round the button would keep its state from
    // before the purchase.
    UpdateMoveCount(kExtraMoveCount);
    UpdateTotalMoney(-_extraMoveCountPrice);
    // Left true, it would make CheckLevelComplete ignore the win or loss that follows the bought
    // moves.
    _isLevelEnd = false;
}

// Reports the failed attempt, ends it and only then asks for the level again. The panel and
// _isLevelEnd are reset before the load event, so a listener that acts on it at once does not meet
// the old outcome.
void GamePlayPresenter::LevelRetryButtonHandler() {
    const int level = _gameModel->Level();
    _analyticsManager->LevelFailed(level, _gameModel->TotalMoney());
    _analyticsManager->LevelFailRestartFailView(level);
    _analyticsManager->LevelRestartFailView(level);
    Sound(SoundType::button);
    _levelEndEventPublisher->Publish(events::LevelEndEvent(false));
    HideMoveCountFailPanel();
    _isLevelEnd = false;
    _levelLoadEventPublisher->Publish(events::LevelLoadEvent(false));
}

// --- Coins ---

void GamePlayPresenter::InstantiateCoinParticle(int coinCount, const glm::vec3& position, bool isLevelEnd,
                                                int lastItemIndex) {
    // Sends one coin from a world point to the coin icon. The money is added on landing, not here,
    // unless there is nowhere to fly. coinCount is no amount but the coin's index in its group,
    // which sets its delay; each clone carries a count of 1.
    _haptics->Play(engine::haptics::HapticPreset::SoftImpact);
    GamePlayView* v = View();
    UiParticleSystem* original = _uiParticleSystem.get();
    engine::Transform* target = v ? v->references().CoinImgTransform.get() : nullptr;
    if (!v || !original || !target) {
        // Nowhere to fly: the coin is still the player's.
        UpdateTotalMoney(1);
        return;
    }
    // Without a main camera the coin starts at the screen's origin, and it is still paid on
    // landing.
    glm::vec3 screen(0.0f);
    if (auto* camera = engine::render::Camera::Main(*_scene)) screen = camera->WorldToScreenPoint(position);
    // The clone is a child of the view's object, so it goes when that object is destroyed; a coin
    // still in flight then reports from its OnDestroy.
    auto& object = _scene->Instantiate(original->gameObject(), &v->gameObject());
    object.transform().SetPosition({screen.x, screen.y, 0.0f});
    object.SetActive(true);  // the scene's instance may be a hidden template
    auto* clone = object.GetComponent<UiParticleSystem>();
    if (!clone) return;
    if (isLevelEnd) {
        Sound(SoundType::starStart);
        // A wait of 0 makes the delay 0 for any index, so level-end coins leave at once. In the
        // other branch the coin with index 2 leaves after 0.30 s.
        clone->SetupParticle(1, *target, 0.0f, coinCount);
    } else {
        clone->SetupParticle(1, *target, 0.15f, coinCount);
        std::weak_ptr<const bool> alive = _alive;
        // Timed to the last coin's start: with lastItemIndex 3 the delay is 2 x 0.15 = 0.30 s,
        // which is when index 2 leaves.
        _tweens->DelayedCall(static_cast<float>(lastItemIndex - 1) * 0.15f, [this, alive] {
            if (!alive.expired()) Sound(SoundType::starStart);
        });
    }
    // The listener needs its own id to remove itself, but the id exists only once AddListener has
    // returned. This shared cell is captured empty, filled by the assignment and read when the
    // coin lands.
    auto id = std::make_shared<engine::ui::UiEvent<UiParticleSystem&, int>::ListenerId>(0);
    std::weak_ptr<const bool> alive = _alive;
    *id = clone->onLastParticleFinish.AddListener([this, alive, id](UiParticleSystem& system, int count) {
        // A coin whose object goes with the scene's shutdown lands after the scope let go of the sound
        // and the store this presenter uses.
        if (alive.expired() || IsDisposed()) return;
        LastParticleFinishHandler(system, count);
        system.onLastParticleFinish.RemoveListener(*id);
    });
}

// Goes through UpdateTotalMoney, so the total on screen and the buttons that depend on it change
// with each coin that lands.
void GamePlayPresenter::PayLevelEndCoins(int count) {
    Sound(SoundType::starEnd);
    UpdateTotalMoney(count);
}

// The payment comes before the view is looked up, so it is made even when no view is left to show
// the shine.
void GamePlayPresenter::LastParticleFinishHandler(UiParticleSystem& /*uiParticleSystem*/, int count) {
    _haptics->Play(engine::haptics::HapticPreset::MediumImpact);
    PayLevelEndCoins(count);
    if (GamePlayView* v = View())
        if (auto* shine = v->references().CoinShineParticle.get()) shine->Play();
}

// --- Tutorial overlays ---

void GamePlayPresenter::Tutorial() {
    // Hides the overlays and hands of earlier showings, then opens what the level asks for; a
    // level other than the three named ones gets nothing. On tutorailLevel1 the overlay opens only
    // at step 0, so a tutorial already under way does not start over.
    GamePlayView* v = View();
    if (v) {
        SetShown(v->references().Tutorial1, false);
        SetShown(v->references().Tutorial2, false);
        SetShown(v->references().Tutorial3, false);
    }
    CloseHandGestures();
    const int level = _gameModel->Level();
    if (level == tutorailLevel1) {
        CloseHandGestures();
        if (_gameModel->Tutorial() != 0) return;
        if (v) SetShown(v->references().Level0TutorialBlackBG, true);
        HighlightSlots(_inputManager->TutorialStep0());
    } else if (level == tutorailLevel2) {
        CloseHandGestures();
        if (v) SetShown(v->references().Tutorial2, true);
        // The hand and the lit slots wait 3 s, so the overlay is seen alone first. The view is
        // passed in at that time, which is why v from above is not captured.
        AfterRealTime(3.0f, [this](GamePlayView& view) {
            if (auto* hands = _tutorialHandGesture.get()) hands->ShowHandGesture(1);
            // The overlay stays active but is drawn no more and lets touches through.
            if (auto* overlay = view.references().Tutorial2.get())
                if (auto* image = overlay->GetComponent<engine::ui::Image>()) {
                    image->SetEnabled(false);
                    image->SetRaycastTarget(false);
                }
            if (auto* animator = view.references().Level1Animator.get()) animator->SetTrigger("Up");
            HighlightSlots(_inputManager->Tutorial1Step1());
        });
    } else if (level == tutorailLevel3) {
        // At every showing of the level, retries included.
        _gameModel->SetTutorial(kHammerTutorialStep);
        // Stores a fixed stock instead of adding to it, so repeated retries do not pile up
        // hammers.
        _gameModel->SetHammerBoosterCount(kHammerTutorialStock);
        CloseHandGestures();
        if (v) SetShown(v->references().Tutorial3, true);
        OpenHandGesture();
        AfterRealTime(4.0f, [](GamePlayView& view) {
            SetShown(view.references().Level5TutorialBlackBG, false);
            SetShown(view.references().Tutorial3, false);
        });
    }
}

// Works on the hand that belongs to the view's own overlay. ShowHandGesture and CloseHandGestures
// deal with the hand widget instead, so hiding one kind leaves the other as it is.
void GamePlayPresenter::OpenHandGesture() {
    if (GamePlayView* v = View()) {
        SetShown(v->references().Level5TutorialBlackBG, true);
        SetShown(v->references().Level5TutorialHandGesture, true);
    }
}

void GamePlayPresenter::CloseHandGesture() {
    if (GamePlayView* v = View()) {
        SetShown(v->references().Level5TutorialBlackBG, false);
        SetShown(v->references().Level5TutorialHandGesture, false);
    }
}

void GamePlayPresenter::CloseLevel0Tutorial(int tutorialId) {
    GamePlayView* v = View();
    auto trigger = [](const engine::Handle<engine::render::Animator>& animator) {
        if (auto* a = animator.get()) a->SetTrigger("Close");
    };
    switch (tutorialId) {
        case 0:
            if (v) {
                SetShown(v->references().Level0TutorialHandGesture, false);
                trigger(v->references().Level0Tut0Animator);
            }
            AfterRealTime(1.0f, [](GamePlayView& view) { SetShown(view.references().Level0TutorialBlackBG, false); });
            AfterRealTime(1.0f, [](GamePlayView& view) { SetShown(view.references().Level0Tutorial1BlackBG, true); });
            break;
        case 1:
            if (v) trigger(v->references().Level0Tut1Animator);
            AfterRealTime(1.0f, [](GamePlayView& view) { SetShown(view.references().Level0Tutorial1BlackBG, false); });
            break;
        case 2:
            if (v) trigger(v->references().Level1Animator);
            AfterRealTime(0.5f, [](GamePlayView& view) { SetShown(view.references().Tutorial2, false); });
            break;
        default:
            break;
    }
}

// count serves twice, as the number of coins and as the value that times the start sound. With 3,
// coins leave at 0, 0.15 and 0.30 s; zero or less sends none and pays nothing.
void GamePlayPresenter::GainStar(int count, const engine::Handle<engine::Transform>& transform) {
    // A star whose piece is already gone still pays; its coins then fly from the world origin.
    engine::Transform* at = transform.get();
    const glm::vec3 position = at ? at->position() : glm::vec3(0.0f);
    // Index order: star i leaves i x 0.15 s after the first.
    for (int i = 0; i < count; ++i) InstantiateCoinParticle(i, position, false, count);
}

void GamePlayPresenter::HighlightSlots(const std::vector<int>& table) {
    _tutorialItemParticlePublisher->Publish(events::TutorialItemParticleEvent(_inputManager->ShareTable(table), true));
}

// Runs action later on the view that is current at that moment, not on the one at the time of the
// call. If the presenter or the view is gone by then, the action is dropped, so actions may
// capture this but should not capture a view pointer.
void GamePlayPresenter::AfterRealTime(float seconds, std::function<void(GamePlayView&)> action) {
    std::weak_ptr<const bool> alive = _alive;
    _tweens->DelayedCall(seconds, [this, alive, action = std::move(action)] {
        if (alive.expired()) return;
        if (GamePlayView* v = View()) action(*v);
    });
}

void GamePlayPresenter::CloseHandGestures() {
    if (auto* hands = _tutorialHandGesture.get()) hands->CloseHandGestures();
}

// --- Helpers ---

void GamePlayPresenter::Sound(SoundType type) { _soundController->PlaySound(type); }

// An empty handle is skipped, so callers can pass a view's references without testing each one.
void GamePlayPresenter::SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->SetText(value);
}

void GamePlayPresenter::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

}  // namespace kv::quill::game::Menu
