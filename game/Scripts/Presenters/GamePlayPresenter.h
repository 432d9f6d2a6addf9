#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "engine/haptics/Haptics.h"
#include "engine/messaging/IPublisher.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "framework/Menu/BaseMenuPresenter.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Events/CloseAllBoosterBooleanEvent.h"
#include "game/Scripts/Events/CloseExplainPanelsEvent.h"
#include "game/Scripts/Events/CloseInputEvent.h"
#include "game/Scripts/Events/CloseLevel0TutorialEvent.h"
#include "game/Scripts/Events/GainStarEvent.h"
#include "game/Scripts/Events/TutorialItemParticleEvent.h"
#include "game/Scripts/Events/DecreaseMoveCountEvent.h"
#include "game/Scripts/Events/HammerBoosterClicked.h"
#include "game/Scripts/Events/LevelCompleteCheckEvent.h"
#include "game/Scripts/Events/LevelEndEvent.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Events/LightningBallBoosterClicked.h"
#include "game/Scripts/Events/OpenInputEvent.h"
#include "game/Scripts/Events/SwapBoosterClicked.h"
#include "game/Scripts/Events/UpdateDiamondEvent.h"
#include "game/Scripts/Events/UseRangeBoosterEvent.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/InputManager.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Menu/MenuNames.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Objects/ICoinParticleSpawner.h"
#include "game/Scripts/Objects/LevelEndConfetti.h"
#include "game/Scripts/Objects/MoveCountObject.h"
#include "game/Scripts/Objects/ThrowBall.h"
#include "game/Scripts/Objects/TutorialHandGesture.h"
#include "game/Scripts/Objects/UiParticleSystem.h"
#include "game/Scripts/Views/GamePlayView.h"

namespace kv::quill::game::Menu {

// The game-play screen's logic: counts the moves, shows coins, level and the hammer booster, decides after
// every throw whether the level is won or out of moves, runs the win sequence up to the success screen,
// sells extra moves and retries, and flies coins to the coin counter.
class GamePlayPresenter final
    : public corekit::menu::BaseMenuPresenter<MenuNames, GamePlayViewData, GamePlayView>,
      public gametemplate::Objects::ICoinParticleSpawner {
    using Base = corekit::menu::BaseMenuPresenter<MenuNames, GamePlayViewData, GamePlayView>;
    template <class T>
    using Pub = engine::messaging::IPublisher<T>;
    template <class T>
    using Sub = engine::messaging::ISubscriber<T>;

public:
    using InjectBase = Base;

    static constexpr int kExtraMoveCount = 5;  // moves one purchase adds
    // The tutorial levels: the board basics, the pointing hand, the hammer booster.
    static constexpr int tutorailLevel1 = 0;
    static constexpr int tutorailLevel2 = 1;
    static constexpr int tutorailLevel3 = 5;
    static constexpr int kHammerTutorialStep = 6;
    static constexpr int kHammerTutorialStock = 2;

    GamePlayPresenter() = default;
    ~GamePlayPresenter() override = default;

    void Construct(Pub<gametemplate::events::OpenMenuEventPtr>& openMenuEventPublisher,
                   Pub<gametemplate::events::CloseAllBoosterBooleanEvent>& closeAllBoosterBooleanPublisher,
                   Pub<gametemplate::events::LevelEndEvent>& levelEndEventPublisher,
                   Pub<gametemplate::events::LevelLoadEvent>& levelLoadEventPublisher,
                   Pub<gametemplate::events::OpenInputEvent>& openInputEventPublisher,
                   Pub<gametemplate::events::CloseInputEvent>& closeInputEventPublisher,
                   Pub<gametemplate::events::HammerBoosterClicked>& shuffleBoosterClickedPublisher,
                   Pub<gametemplate::events::SwapBoosterClicked>& swapBoosterClickedPublisher,
                   Pub<gametemplate::events::LightningBallBoosterClicked>& lightBallBoosterClickedPublisher,
                   Sub<gametemplate::events::DecreaseMoveCountEvent>& decreaseMoveCountEventSubscriber,
                   Sub<gametemplate::events::LevelCompleteCheckEvent>& levelCompleteCheckEventSubscriber,
                   Sub<gametemplate::events::CloseExplainPanelsEvent>& closeExplainPanelsEventSubscriber,
                   Sub<gametemplate::events::UpdateDiamondEvent>& updateDiamondEventSubscriber,
                   Sub<gametemplate::events::UseRangeBoosterEvent>& useRangeBoosterEventSubscriber,
                   GameModel& gameModel, engine::Handle<gametemplate::Objects::UiParticleSystem> uiParticleSystem,
                   engine::Handle<gametemplate::Objects::LevelEndConfetti> levelEndConfetti,
                   gametemplate::level::SoundController& soundController,
                   gametemplate::managers::AnalyticsManager& analyticsManager,
                   engine::Handle<gametemplate::Objects::MoveCountObject> moveCountObject,
                   engine::Handle<gametemplate::Objects::ThrowBall> throwBall, engine::haptics::Haptics& haptics,
                   engine::tasks::TaskScheduler& scheduler, engine::tween::TweenManager& tweens, engine::Scene& scene,
                   Sub<gametemplate::events::GainStarEvent>& gainStarEventSubscriber,
                   Sub<gametemplate::events::CloseLevel0TutorialEvent>& closeLevel0TutorialEventSubscriber,
                   Pub<gametemplate::events::TutorialItemParticleEvent>& tutorialItemParticlePublisher,
                   std::shared_ptr<gametemplate::managers::InputManager> inputManager,
                   engine::Handle<gametemplate::Objects::TutorialHandGesture> tutorialHandGesture);

    MenuNames MenuName() const override { return MenuNames::GamePlayMenu; }
    corekit::menu::MenuMode MenuMode() const override { return corekit::menu::MenuMode::Single; }

    // --- Counters ---
    void SetTotalMoney(int money);
    // Adds to the coins, never below 0.
    void UpdateTotalMoney(int count);
    // Adds to the diamonds, never below 0.
    void UpdateTotalDiamond(int count);
    // "Tutorial" on the tutorial level, else "Lvl " and the number.
    void SetLevel(int level);
    // One hammer booster was spent on a throw.
    void UseShuffleButton();
    // The swap and light-ball boosters: nothing in the game spends them yet.
    void UseSwapBooster();
    void UseLightBallButton();
    // Closes the booster mode, once the hammer tutorial is over.
    void BoosterExplainCloseButtonHandler();

    // --- Level outcome ---
    void SetMoveCount(int moveCount);
    // Adds counter to the moves left (never below 0); at 0 input closes and the level-end flag goes out.
    void UpdateMoveCount(int counter);
    int MoveCount() const { return _moveCount; }
    bool IsLevelEnd() const { return _isLevelEnd; }
    bool IsMoveCountOpen() const { return _isMoveCountOpen; }

    // --- Coins ---
    // One coin from a world point to the coin counter; it adds its coin when it arrives.
    void InstantiateCoinParticle(int coinCount, const glm::vec3& position, bool isLevelEnd,
                                 int lastItemIndex) override;
    // Coins straight onto the counter, with the sound of an arriving coin.
    void PayLevelEndCoins(int count) override;

protected:
    void Subscriptions() override;
    void OnShow(const DataPtr& menuData) override;
    void OnHide() override;

private:
    void UpdateExtraMoveCountButton();
    void CheckLockedBoostersText();
    void CheckedLockedImage();
    void UpdateBoosterButtons();
    void ShuffleButtonHandler();
    void SwapButtonHandler();
    void LightBallButtonHandler();
    // The swap and light-ball buttons share one rule; only widget, panel, message and stock differ.
    void ExplainedBoosterHandler(const engine::Handle<gametemplate::Objects::BoosterButton>& widget,
                                 const engine::Handle<engine::GameObject>& panel, void (GamePlayPresenter::*publish)(),
                                 int (GameModel::*stock)() const, void (GameModel::*setStock)(int));
    void UseExplainedBooster(const engine::Handle<gametemplate::Objects::BoosterButton>& widget,
                             int (GameModel::*stock)() const, void (GameModel::*setStock)(int));
    void PublishSwapClicked();
    void PublishLightBallClicked();
    void CloseExplainPanels();
    void CloseSoundHandler();
    void SettingsButtonClickedHandler();

    void CheckLevelComplete(bool isComplete);
    // Confetti, the level-end throws and the success screen. It ends at any wait after which this showing
    // of the screen is over (the level was left), and when the presenter is gone.
    engine::tasks::Task<> WinSequence(std::weak_ptr<const bool> alive, int showing);
    void ShowMoveCountFailPanel();
    void HideMoveCountFailPanel();
    void ExtraMoveCountButtonHandler();
    void LevelRetryButtonHandler();
    void LastParticleFinishHandler(gametemplate::Objects::UiParticleSystem& uiParticleSystem, int count);

    // --- Tutorial overlays ---
    // Hides every overlay and hand, then opens those of the stored level.
    void Tutorial();
    void OpenHandGesture();
    void CloseHandGesture();
    // Closes the overlay of a finished tutorial step (0, 1 or 2).
    void CloseLevel0Tutorial(int tutorialId);
    void GainStar(int count, const engine::Handle<engine::Transform>& transform);
    // Highlights the slots of one of the input manager's tutorial tables.
    void HighlightSlots(const std::vector<int>& table);
    // Runs action after seconds of real time on the view held then; with no view it does nothing.
    void AfterRealTime(float seconds, std::function<void(GamePlayView&)> action);
    void CloseHandGestures();

    void Sound(gametemplate::level::SoundType type);
    void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value);
    static void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);

    Pub<gametemplate::events::OpenMenuEventPtr>* _openMenuEventPublisher = nullptr;
    Pub<gametemplate::events::CloseAllBoosterBooleanEvent>* _closeAllBoosterBooleanPublisher = nullptr;
    Pub<gametemplate::events::LevelEndEvent>* _levelEndEventPublisher = nullptr;
    Pub<gametemplate::events::LevelLoadEvent>* _levelLoadEventPublisher = nullptr;
    Pub<gametemplate::events::OpenInputEvent>* _openInputEventPublisher = nullptr;
    Pub<gametemplate::events::CloseInputEvent>* _closeInputEventPublisher = nullptr;
    Pub<gametemplate::events::HammerBoosterClicked>* _shuffleBoosterClickedPublisher = nullptr;
    Pub<gametemplate::events::SwapBoosterClicked>* _swapBoosterClickedPublisher = nullptr;
    Pub<gametemplate::events::LightningBallBoosterClicked>* _lightBallBoosterClickedPublisher = nullptr;
    Sub<gametemplate::events::DecreaseMoveCountEvent>* _decreaseMoveCountEventSubscriber = nullptr;
    Sub<gametemplate::events::LevelCompleteCheckEvent>* _levelCompleteCheckEventSubscriber = nullptr;
    Sub<gametemplate::events::CloseExplainPanelsEvent>* _closeExplainPanelsEventSubscriber = nullptr;
    Sub<gametemplate::events::UpdateDiamondEvent>* _updateDiamondEventSubscriber = nullptr;
    Sub<gametemplate::events::UseRangeBoosterEvent>* _useRangeBoosterEventSubscriber = nullptr;
    GameModel* _gameModel = nullptr;
    engine::Handle<gametemplate::Objects::UiParticleSystem> _uiParticleSystem;
    engine::Handle<gametemplate::Objects::LevelEndConfetti> _levelEndConfetti;
    gametemplate::level::SoundController* _soundController = nullptr;
    gametemplate::managers::AnalyticsManager* _analyticsManager = nullptr;
    engine::Handle<gametemplate::Objects::MoveCountObject> _moveCountObject;
    engine::Handle<gametemplate::Objects::ThrowBall> _throwBall;
    engine::haptics::Haptics* _haptics = nullptr;
    engine::tasks::TaskScheduler* _scheduler = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::Scene* _scene = nullptr;
    Sub<gametemplate::events::GainStarEvent>* _gainStarEventSubscriber = nullptr;
    Sub<gametemplate::events::CloseLevel0TutorialEvent>* _closeLevel0TutorialEventSubscriber = nullptr;
    Pub<gametemplate::events::TutorialItemParticleEvent>* _tutorialItemParticlePublisher = nullptr;
    std::shared_ptr<gametemplate::managers::InputManager> _inputManager;
    engine::Handle<gametemplate::Objects::TutorialHandGesture> _tutorialHandGesture;

    int _moveCount = 0;
    int _extraMoveCountPrice = 50;
    int _openShuffleLevel = 5;
    bool _isLevelEnd = false;
    bool _isMoveCountOpen = false;
    // Whether the panel found the hammer button shown, so a purchase can put it back as it was.
    bool _shuffleButtonShownBeforePanel = false;
    // Counts showings; a win sequence belongs to the one it started in.
    int _showing = 0;
    // Expires with the presenter, for routines and coin flights that may outlive it.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    // The view handlers OnShow attached: which event, and the listener.
    std::vector<std::pair<int, engine::ui::UiEvent<>::ListenerId>> _viewHandlers;
};

}  // namespace kv::quill::game::Menu
