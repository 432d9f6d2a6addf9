/*
 * Builds the board and keeps the lookups that the rest of the controller works through. A build
 * goes through fixed stages: the record is checked and turned into a plain board, the old board's
 * waits, tweens and pieces are ended, a new slot pool is filled from the models, and the slots are
 * then linked and given their first balls. The list of slot models is the shared state: a slot's
 * uid is its index there, so neighbour links and slot lookups come down to integer arithmetic.
 * Construct has to run before either build, as both use the injected services directly.
 */
#include "game/Scripts/Level/ContainerController.h"

#include "engine/core/Log.h"
#include "engine/core/PoolAllocator.h"
#include "game/Scripts/Level/ContainerItemPooling.h"
#include "game/Scripts/Models/LevelRecordCheck.h"

namespace kv::quill::gametemplate::level {

using engine::tasks::CancellationTokenSource;

ContainerController::ContainerController() = default;
// Defaulted here and not in the header, where ContainerItemPooling is only declared: the
// unique_ptr that owns the pool needs the complete type to delete it.
ContainerController::~ContainerController() = default;

// Only stores what it is given. The time, tween, scheduler, sound and messaging references are
// kept as plain pointers, so those objects must outlive this controller. The handles may lose
// their scene object later, which is why the builds test them through get() before use.
void ContainerController::Construct(const std::shared_ptr<ContainerSpawn>& containerItemSpawnFactory,
                                    engine::Handle<LevelContainer> levelContainer,
                                    std::shared_ptr<game::GameModel> gameModel,
                                    std::shared_ptr<managers::AnalyticsManager> analyticsManager,
                                    engine::Handle<Objects::RangeBoosterController> rangeBoosterController,
                                    std::shared_ptr<Config::AllMaterialWrapper> allMaterialWrapper,
                                    engine::Time& time, engine::tween::TweenManager& tweenManager,
                                    engine::tasks::TaskScheduler& scheduler,
                                    engine::Handle<Objects::ThrowBall> throwBall,
                                    engine::Handle<Objects::ChangeBallButton> changeBallButton,
                                    engine::Handle<Objects::TutorialHandGesture> tutorialHandGesture,
                                    SoundController& soundController,
                                    std::shared_ptr<managers::TutorialTables> tutorialTables,
                                    Subscriber<events::FingerUpEvent>& tapItemEventSubscriber,
                                    Subscriber<events::UseRangeBoosterEvent>& useRangeBoosterEventSubscriber,
                                    Subscriber<events::CloseAllItemSelected>& closeAllItemSelectedSubscriber,
                                    Subscriber<events::LevelEndEvent>& levelEndEventSubscriber,
                                    Subscriber<events::TutorialItemParticleEvent>& tutorialItemParticleEventSubscriber,
                                    Publisher<events::OpenInputEvent>& openInputEventPublisher,
                                    Publisher<events::LevelCompleteCheckEvent>& levelCompleteCheckEventPublisher,
                                    Publisher<events::GainStarEvent>& gainStarEventPublisher) {
    _containerItemSpawnFactory = containerItemSpawnFactory;
    _levelContainer = std::move(levelContainer);
    _gameModel = std::move(gameModel);
    _analyticsManager = std::move(analyticsManager);
    _rangeBoosterController = std::move(rangeBoosterController);
    _allMaterialWrapper = std::move(allMaterialWrapper);
    time_ = &time;
    tweenManager_ = &tweenManager;
    scheduler_ = &scheduler;
    _throwBall = std::move(throwBall);
    _changeBallButton = std::move(changeBallButton);
    _tutorialHandGesture = std::move(tutorialHandGesture);
    _soundController = &soundController;
    _tutorialTables = std::move(tutorialTables);
    _tapItemEventSubscriber = &tapItemEventSubscriber;
    _useRangeBoosterEventSubscriber = &useRangeBoosterEventSubscriber;
    _closeAllItemSelectedSubscriber = &closeAllItemSelectedSubscriber;
    _levelEndEventPublisher = &levelEndEventSubscriber;
    _tutorialItemParticleEventSubscriber = &tutorialItemParticleEventSubscriber;
    _openInputEventPublisher = &openInputEventPublisher;
    _levelCompleteCheckEventPublisher = &levelCompleteCheckEventPublisher;
    _gainStarEventPublisher = &gainStarEventPublisher;
}

// Packs the arguments into a temporary record and lets the level check judge it against the number
// of colours that have a material. Without a material wrapper that number is 0. It touches no
// board state, so it can be asked at any time.
std::optional<std::string> ContainerController::Refusal(int column, int row, const std::vector<int>& ballDataList) const {
    game::WrapperLevelData record;
    record.Column = column;
    record.Row = row;
    record.BallDataList = ballDataList;
    const int colours = _allMaterialWrapper ? _allMaterialWrapper->ColorCount() : 0;
    return game::LevelRecordCheck::ForBoard(colours).Problem(record);
}

bool ContainerController::CreateBoard(int column, int row, const std::vector<int>& ballDataList,
                                      const std::vector<int>& colorIdList) {
    (void)colorIdList;
    // Checked before the first step, so a record the board cannot show leaves the old board untouched.
    if (auto problem = Refusal(column, row, ballDataList)) {
        engine::Log::Always("no board built: " + *problem);
        return false;
    }
    // The new board is complete in a local before the old one is touched; it becomes the current
    // board only after the teardown below. It is held by shared_ptr so that waiting routines can
    // keep it and compare it with the current one.
    auto built = BoardModel::Create(column, row, ballDataList);
    if (!built) return false;  // the check above refuses everything this refuses
    auto board = std::make_shared<BoardModel>(std::move(*built));

    // The board scroll of the old board must not go on into this one.
    if (_platformDelayCancelToken) _platformDelayCancelToken->Cancel();
    _platformDelayCancelToken = std::make_unique<CancellationTokenSource>();
    if (_platformMoveCancelToken) _platformMoveCancelToken->Cancel();
    // New sources are needed as well as the cancel: tokens handed out from now on must not come
    // from a source that is already cancelled.
    _platformMoveCancelToken = std::make_unique<CancellationTokenSource>();

    feeder_.Reset();
    _isFail = false;
    _isFirstTimeFail = true;
    _isUseRangeBooster = false;
    // A resolution that faulted must not leave its drops to the next board.
    fallObject.clear();

    if (auto* stage = _levelContainer.get()) {
        stage->transform().SetPosition(LevelContainer::kBasePosition);
        stage->Setup(column);
    }
    if (auto* range = _rangeBoosterController.get()) range->SetRangeItems(column);
    // At 2.5 times speed, a 0.15 s wait in game time lasts 0.06 s on the clock.
    time_->SetTimeScale(kBoardTimeScale);
    // Whoever waits on a killed tween goes on at the next update, not inside this call.
    tweenManager_->KillAll();
    // Must run while the model list still describes the old board, since it finds the pieces
    // through that list. On the first build there is no list and it does nothing.
    DestroyEverything();
    if (_containerItemPooling) _containerItemPooling->Dispose();
    _analyticsManager->LevelStart(_gameModel->Level());

    board_ = std::move(board);
    _containerItemModels = board_->Models();
    _column = column;
    _row = row;
    // Sized to one slot for each place, so a board of 6 columns and 20 rows starts with 120.
    _containerItemPooling = std::make_unique<ContainerItemPooling>(
        _containerItemSpawnFactory, column * row, _levelContainer ? _levelContainer->Root() : nullptr, true);
    _containerItemPooling->HideAllObjects();
    // A slot's binding hides no other slot, so one walk over the fresh pool hands them out in order.
    _containerItemPooling->GetItems(*_containerItemModels, [&](const auto& model, ContainerItem* slot) {
        // The rules read the piece the scene shows, not a copy of it.
        if (slot && !slot->CellItemModels().empty()) board_->SetPiece(model->Uid, slot->CellItemModels()[0]);
    });

    const bool oddWidth = _column % 2 == 1;
    for (const auto& model : *_containerItemModels) {
        ContainerItem* slot = model->ContainerItem.get();
        if (!slot) continue;
        SetUpDownNeighbours(*slot);
        if (oddWidth) {
            SetLeftNeighboursOdd(*slot);
            SetRightNeighboursOdd(*slot);
        } else {
            SetLeftNeighbours(*slot);
            SetRightNeighbours(*slot);
        }
    }
    // Has to follow the linking of all slots. A piece hides a link whose neighbour is missing and
    // never shows it again, so an earlier call would lose links for good.
    SetupLinkActivation();
    StartFeedBall(true);
    StartFeedBall(false);
    return true;
}

// Uses the size left by the last successful board build. With the defaults of 10 columns and 50
// rows it makes 500 slots, exactly the starting size of the pool.
void ContainerController::CreateBoard(const std::vector<int>& sheetDataList,
                                      const std::vector<std::vector<int>>& chainList, int levelTemplateId,
                                      int dropItemCount) {
    (void)sheetDataList;
    (void)chainList;
    (void)levelTemplateId;
    (void)dropItemCount;
    tweenManager_->KillAll();
    if (_containerItemPooling) _containerItemPooling->Dispose();
    _analyticsManager->LevelStart(_gameModel->Level());

    // No playable board: colour 0 everywhere, no rows, no links.
    board_.reset();
    // Leaves a list that is present but empty, so that its growing size can number the slots
    // below.
    _containerItemModels.emplace();
    _containerItemPooling = std::make_unique<ContainerItemPooling>(
        _containerItemSpawnFactory, kSheetPoolSize, _levelContainer ? _levelContainer->Root() : nullptr,
        true);
    _containerItemPooling->HideAllObjects();
    for (int r = 0; r < _row; ++r) {
        for (int c = 0; c < _column; ++c) {
            auto model = engine::MakePooled<ContainerItemModel>();
            model->ItemIdList.emplace();
            model->Position = BoardModel::SlotPosition(c, r);
            model->IsLeft = c == 0;
            model->IsRight = c == _column - 1;
            // Taken before the push, so the uid equals the model's index, as SlotOf requires. With
            // 10 columns, row 2 and column 3 give uid 23.
            model->Uid = static_cast<int>(_containerItemModels->size());
            _containerItemModels->push_back(model);
            _containerItemPooling->GetItem(model);
        }
    }
}

void ContainerController::DestroyEverything() {
    if (!_containerItemModels) return;
    for (const auto& model : *_containerItemModels)
        if (ContainerItem* slot = model->ContainerItem.get()) slot->DestroyEverything();
}

// Uses the uid directly as an index. Negative or too large values give nullptr, and so does a
// model whose slot object is gone, so callers can pass a computed uid without checking it first.
ContainerItem* ContainerController::SlotOf(int uid) const {
    if (!_containerItemModels || uid < 0 || uid >= static_cast<int>(_containerItemModels->size())) return nullptr;
    return (*_containerItemModels)[static_cast<std::size_t>(uid)]->ContainerItem.get();
}

// The board's rule turns the link and the slot's uid into a target uid, and SlotOf filters out
// targets that have no slot; the setter is then not called and the link stays as it was. Only
// `item` has its setter called: the neighbour gets its link back when the build's walk reaches it.
void ContainerController::LinkTo(ContainerItem& item, BoardModel::Link link, Setter setter) {
    if (!_containerItemModels) return;
    const int count = static_cast<int>(_containerItemModels->size());
    const int target = BoardModel::LinkTarget(link, _column, count, item.GetUid());
    if (ContainerItem* other = SlotOf(target)) (item.*setter)(*other);
}

void ContainerController::SetUpDownNeighbours(ContainerItem& item) {
    LinkTo(item, BoardModel::Link::Up, &ContainerItem::SetUpNeighbour);
    LinkTo(item, BoardModel::Link::Down, &ContainerItem::SetDownNeighbour);
}

void ContainerController::SetLeftNeighbours(ContainerItem& item) {
    LinkTo(item, BoardModel::Link::LeftDown, &ContainerItem::SetLeftDownNeighbour);
    LinkTo(item, BoardModel::Link::LeftUp, &ContainerItem::SetLeftUpNeighbour);
}

void ContainerController::SetRightNeighbours(ContainerItem& item) {
    LinkTo(item, BoardModel::Link::RightDown, &ContainerItem::SetRightDownNeighbour);
    LinkTo(item, BoardModel::Link::RightUp, &ContainerItem::SetRightUpNeighbour);
}

void ContainerController::SetLeftNeighboursOdd(ContainerItem& item) { SetLeftNeighbours(item); }

void ContainerController::SetRightNeighboursOdd(ContainerItem& item) { SetRightNeighbours(item); }

void ContainerController::SetupLinkActivation() {
    if (!_containerItemModels) return;
    for (const auto& model : *_containerItemModels) {
        // Destroyed slots are passed over. Their live neighbours still get the call, and that is
        // where a link towards a destroyed slot is hidden.
        if (model->IsDestroy) continue;
        if (ContainerItem* slot = model->ContainerItem.get()) slot->SetupLinkActivation(model->IsLeft, model->IsRight);
    }
}

// The token belongs to the source in place at the time of the call. A routine should therefore
// take it before it starts waiting: one fetched after a rebuild would follow the new board. Before
// the first build there is no source, and the empty token is returned.
engine::tasks::CancellationToken ContainerController::PlatformDelayToken() const {
    return _platformDelayCancelToken ? _platformDelayCancelToken->Token() : engine::tasks::CancellationToken::None();
}

engine::tasks::CancellationToken ContainerController::PlatformMoveToken() const {
    return _platformMoveCancelToken ? _platformMoveCancelToken->Token() : engine::tasks::CancellationToken::None();
}

}  // namespace kv::quill::gametemplate::level
