#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/messaging/IPublisher.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/Controllers/SoundController.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/FingerUpEvent.h"
#include "game/Scripts/Events/GainStarEvent.h"
#include "game/Scripts/Events/LevelCompleteCheckEvent.h"
#include "game/Scripts/Events/LevelEndEvent.h"
#include "game/Scripts/Events/OpenInputEvent.h"
#include "game/Scripts/Events/TutorialItemParticleEvent.h"
#include "game/Scripts/Events/UseRangeBoosterEvent.h"
#include "game/Scripts/Level/BallFeeder.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/ContainerItem.h"
#include "game/Scripts/Level/ContainerItemModel.h"
#include "game/Scripts/Level/EngineRandomSource.h"
#include "game/Scripts/Level/LevelContainer.h"
#include "game/Scripts/Level/ThrowResolution.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/TutorialTables.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Objects/ChangeBallButton.h"
#include "game/Scripts/Objects/RangeBoosterController.h"
#include "game/Scripts/Objects/ThrowBall.h"
#include "game/Scripts/Objects/TutorialHandGesture.h"

namespace kv::quill::gametemplate::level {

class ContainerItemPooling;

// Builds the board of a level record: one slot per place under the stage root, a piece on every coloured
// place, and the six neighbour links of every slot; fits the stage and resets what a board's play counts.
// Previews a throw while the player aims, fires the cannon on a release, plays out each landing (recolour,
// blast, fall, scroll, stars), and colours every ball. The plain board (Board()) holds the numbers and the
// rules decide; the slots and pieces show it. Every routine that waits keeps the board it started on and
// ends quietly once another board is built.
class ContainerController : public corekit::core::managers::BaseSubscribable {
public:
    using ContainerSpawn = std::function<ContainerItem*(engine::Transform*, std::shared_ptr<ContainerItemModel>)>;
    // Game speed while a board is played.
    static constexpr float kBoardTimeScale = 2.5f;
    // The board size the sheet build uses when no board was built before it.
    static constexpr int kDefaultColumn = 10;
    static constexpr int kDefaultRow = 50;
    // Slots the sheet build's pool starts with.
    static constexpr int kSheetPoolSize = 500;

    // The pace of the recolour wave and the blast, which the rules' post-blast wait is reckoned from.
    static constexpr float kScaleWaitTime = ThrowResolver::kScaleWaitTime;
    static constexpr float kScaleDurationTime = ThrowResolver::kScaleDurationTime;

    template <class T>
    using Publisher = engine::messaging::IPublisher<T>;
    template <class T>
    using Subscriber = engine::messaging::ISubscriber<T>;

    ContainerController();
    ~ContainerController() override;

    // The tutorial tables are the scope's one set, the lists the input manager's properties give; the input
    // manager itself cannot be injected here, as it needs this controller for the tutorial gate.
    void Construct(const std::shared_ptr<ContainerSpawn>& containerItemSpawnFactory,
                   engine::Handle<LevelContainer> levelContainer, std::shared_ptr<game::GameModel> gameModel,
                   std::shared_ptr<managers::AnalyticsManager> analyticsManager,
                   engine::Handle<Objects::RangeBoosterController> rangeBoosterController,
                   std::shared_ptr<Config::AllMaterialWrapper> allMaterialWrapper, engine::Time& time,
                   engine::tween::TweenManager& tweenManager, engine::tasks::TaskScheduler& scheduler,
                   engine::Handle<Objects::ThrowBall> throwBall,
                   engine::Handle<Objects::ChangeBallButton> changeBallButton,
                   engine::Handle<Objects::TutorialHandGesture> tutorialHandGesture,
                   SoundController& soundController, std::shared_ptr<managers::TutorialTables> tutorialTables,
                   Subscriber<events::FingerUpEvent>& tapItemEventSubscriber,
                   Subscriber<events::UseRangeBoosterEvent>& useRangeBoosterEventSubscriber,
                   Subscriber<events::CloseAllItemSelected>& closeAllItemSelectedSubscriber,
                   Subscriber<events::LevelEndEvent>& levelEndEventSubscriber,
                   Subscriber<events::TutorialItemParticleEvent>& tutorialItemParticleEventSubscriber,
                   Publisher<events::OpenInputEvent>& openInputEventPublisher,
                   Publisher<events::LevelCompleteCheckEvent>& levelCompleteCheckEventPublisher,
                   Publisher<events::GainStarEvent>& gainStarEventPublisher);

    // Replaces the board with the one of `ballDataList` (column x row colour ids, row by row). A record the
    // board cannot show (a bad size, too few ids, an id without a colour material, no coloured place) is
    // refused before anything changes: false, and the old board stays as it was. `colorIdList` is unused.
    bool CreateBoard(int column, int row, const std::vector<int>& ballDataList, const std::vector<int>& colorIdList);
    // Why CreateBoard would refuse that grid, in one line; none when it would build it.
    std::optional<std::string> Refusal(int column, int row, const std::vector<int>& ballDataList) const;
    // The sheet build: a grid of the last board's size (10 x 50 before any) with a colour-0 piece everywhere,
    // no links and no stage fit. Its arguments are unused.
    void CreateBoard(const std::vector<int>& sheetDataList, const std::vector<std::vector<int>>& chainList,
                     int levelTemplateId, int dropItemCount);

    // Destroys the piece object of every slot of the current board; models and slots stay.
    void DestroyEverything();
    // Link a slot to its neighbours through its setters; the targets come from the board's link rule.
    void SetUpDownNeighbours(ContainerItem& item);
    void SetLeftNeighbours(ContainerItem& item);
    void SetRightNeighbours(ContainerItem& item);
    // The forms used on boards of odd width. The column's parity decides either way, so they link alike.
    void SetLeftNeighboursOdd(ContainerItem& item);
    void SetRightNeighboursOdd(ContainerItem& item);
    // Refreshes the link pieces of every live slot.
    void SetupLinkActivation();

    // The slot models of the current board in uid order; none before the first build.
    const std::optional<std::vector<std::shared_ptr<ContainerItemModel>>>& ContainerItemModels() const {
        return _containerItemModels;
    }
    // The plain board of the current build, shared with the slots; none before the first build and after
    // a sheet build. A routine that outlives a build keeps this pointer and ends when it is no longer current.
    const std::shared_ptr<BoardModel>& Board() const { return board_; }
    // The slot object of a uid, or nullptr.
    ContainerItem* SlotOf(int uid) const;
    int Column() const { return _column; }
    int Row() const { return _row; }
    BallFeeder& Feeder() { return feeder_; }
    bool IsUseRangeBooster() const { return _isUseRangeBooster; }
    void SetIsUseRangeBooster(bool value) { _isUseRangeBooster = value; }
    // The board scroll's two tokens, renewed (the old ones cancelled) by every build.
    engine::tasks::CancellationToken PlatformDelayToken() const;
    engine::tasks::CancellationToken PlatformMoveToken() const;
    LevelContainer* GetLevelContainer() const { return _levelContainer.get(); }

    // --- Throw handling ---
    // A slot under the crosshair (false: preview) or a release on it (true: throw); none clears the previews.
    void OnTapItemEvent(const engine::Handle<ContainerItem>& containerItem, bool isFingerUp);
    // The group a throw at the slot would paint: same-colour markers when the ball has its colour, else the
    // selection preview in the ball's material.
    void ShowMatchController(ContainerItem& containerItem, bool isFingerUp);
    // Every preview and same-colour marker off.
    void CloseAllItemSelected();
    // The swap button: its sound always, the swap when the cannon allows it.
    void ChangeBall();
    // The cannon's landing: the resolution of that slot.
    void OnJumpCompleteHandler(ContainerItem& containerItem);
    // Starts the resolution of a ball landed on the slot and returns; nothing awaits it.
    void MatchController(ContainerItem& containerItem, bool isFingerUp);
    // Tutorial highlight on (isUse) or off for the pieces of the listed uids; unknown uids are skipped.
    void TutorialParticle(const std::vector<int>& uidList, bool isUse);

    // --- Resolution ---
    // Publishes whether no live slot is left.
    void CheckLevelComplete();
    // The slots dropped by the blast being played out; empty between resolutions.
    const std::vector<int>& FallObject() const { return fallObject; }

    // --- Scroll and stars ---
    // After 3 s the stage slides so the lowest live row comes to the front, then the tutorial hand and the
    // level-1 highlight are refreshed. Cancelled by the next build.
    engine::tasks::Task<> PlatformMovement(int maxUid, int min);
    // Stars for `value` blasted and dropped pieces, published 1.5 s later even when none; never cancelled.
    engine::tasks::Task<> GainStar(int value, engine::Handle<engine::Transform> transform);

    // --- Ball colours ---
    // Colours the ball made after a throw or when play goes on, then recolours held balls whose colour has
    // left the board.
    void FeedBall();

protected:
    // Makes the first current (true) or backup (false) ball of a new board.
    void StartFeedBall(bool isCurrentBall);
    void Init() override;
    void Subscriptions() override;

private:
    // The routine MatchController starts.
    engine::tasks::Task<> RunResolution(engine::Handle<ContainerItem> landed);
    // False once the service is gone or another board has replaced `board`.
    bool IsCurrent(const std::shared_ptr<const bool>& disposed, const std::shared_ptr<BoardModel>& board) const;
    // The piece of a slot of the current board, or nullptr.
    CellItem* PieceOf(int uid) const;
    std::shared_ptr<engine::render::Material> MaterialOf(int colorId) const;
    // The end steps of every resolution.
    void EndResolution();

    using Setter = void (ContainerItem::*)(ContainerItem&);
    // Links `item` to the target of one link, when the board has one there.
    void LinkTo(ContainerItem& item, BoardModel::Link link, Setter setter);

    std::shared_ptr<ContainerSpawn> _containerItemSpawnFactory;
    engine::Handle<LevelContainer> _levelContainer;
    std::shared_ptr<game::GameModel> _gameModel;
    std::shared_ptr<managers::AnalyticsManager> _analyticsManager;
    engine::Handle<Objects::RangeBoosterController> _rangeBoosterController;
    std::shared_ptr<Config::AllMaterialWrapper> _allMaterialWrapper;
    engine::Time* time_ = nullptr;
    engine::tween::TweenManager* tweenManager_ = nullptr;
    engine::tasks::TaskScheduler* scheduler_ = nullptr;
    engine::Handle<Objects::ThrowBall> _throwBall;
    engine::Handle<Objects::ChangeBallButton> _changeBallButton;
    engine::Handle<Objects::TutorialHandGesture> _tutorialHandGesture;
    SoundController* _soundController = nullptr;
    std::shared_ptr<managers::TutorialTables> _tutorialTables;
    Subscriber<events::FingerUpEvent>* _tapItemEventSubscriber = nullptr;
    Subscriber<events::UseRangeBoosterEvent>* _useRangeBoosterEventSubscriber = nullptr;
    Subscriber<events::CloseAllItemSelected>* _closeAllItemSelectedSubscriber = nullptr;
    Subscriber<events::LevelEndEvent>* _levelEndEventPublisher = nullptr;  // a subscriber despite its name
    Subscriber<events::TutorialItemParticleEvent>* _tutorialItemParticleEventSubscriber = nullptr;
    Publisher<events::OpenInputEvent>* _openInputEventPublisher = nullptr;
    Publisher<events::LevelCompleteCheckEvent>* _levelCompleteCheckEventPublisher = nullptr;
    Publisher<events::GainStarEvent>* _gainStarEventPublisher = nullptr;

    std::unique_ptr<ContainerItemPooling> _containerItemPooling;
    std::optional<std::vector<std::shared_ptr<ContainerItemModel>>> _containerItemModels;
    std::shared_ptr<BoardModel> board_;
    int _column = kDefaultColumn;
    int _row = kDefaultRow;
    bool _isUseRangeBooster = false;
    // The booster's arming count when this throw's range use arrived; a higher count at the end of the
    // resolution means the player armed it again meanwhile, and it stays up.
    int rangeArmingAtUse_ = 0;
    std::vector<int> fallObject;
    bool _isFail = false;           // nothing reads it yet
    bool _isFirstTimeFail = false;  // nothing reads it yet
    // The ball feeding's counters; every build starts them again.
    EngineRandomSource random_;
    BallFeeder feeder_{random_};
    std::unique_ptr<engine::tasks::CancellationTokenSource> _platformDelayCancelToken;
    std::unique_ptr<engine::tasks::CancellationTokenSource> _platformMoveCancelToken;
};

}  // namespace kv::quill::gametemplate::level
