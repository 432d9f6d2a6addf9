#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tween/TweenManager.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "game/Scripts/AllMaterialWrapper.h"
#include "game/Scripts/Level/BallFeeder.h"
#include "game/Scripts/Level/BoardModel.h"
#include "game/Scripts/Level/ContainerItem.h"
#include "game/Scripts/Level/ContainerItemModel.h"
#include "game/Scripts/Level/EngineRandomSource.h"
#include "game/Scripts/Level/LevelContainer.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Models/GameModel.h"
#include "game/Scripts/Objects/RangeBoosterController.h"

namespace kv::quill::gametemplate::level {

class ContainerItemPooling;

// Builds the board of a level record: one slot per place under the stage root, a piece on every coloured
// place, and the six neighbour links of every slot; fits the stage and resets what a board's play counts.
// The plain board (Board()) holds the numbers; the slots and pieces show it.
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

    ContainerController();
    ~ContainerController() override;

    void Construct(const std::shared_ptr<ContainerSpawn>& containerItemSpawnFactory,
                   engine::Handle<LevelContainer> levelContainer, std::shared_ptr<game::GameModel> gameModel,
                   std::shared_ptr<managers::AnalyticsManager> analyticsManager,
                   engine::Handle<Objects::RangeBoosterController> rangeBoosterController,
                   std::shared_ptr<Config::AllMaterialWrapper> allMaterialWrapper, engine::Time& time,
                   engine::tween::TweenManager& tweenManager);

    // Replaces the board with the one of `ballDataList` (column x row colour ids, row by row). A record the
    // board cannot show (a bad size, too few ids, an id without a colour material, no coloured place) is
    // refused before anything changes: false, and the old board stays as it was. `colorIdList` is unused.
    bool CreateBoard(int column, int row, const std::vector<int>& ballDataList, const std::vector<int>& colorIdList);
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

protected:
    // Makes the first current (true) or backup (false) ball of a new board.
    void StartFeedBall(bool isCurrentBall);

private:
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

    std::unique_ptr<ContainerItemPooling> _containerItemPooling;
    std::optional<std::vector<std::shared_ptr<ContainerItemModel>>> _containerItemModels;
    std::shared_ptr<BoardModel> board_;
    int _column = kDefaultColumn;
    int _row = kDefaultRow;
    bool _isUseRangeBooster = false;
    bool _isFail = false;           // nothing reads it yet
    bool _isFirstTimeFail = false;  // nothing reads it yet
    // The ball feeding's counters; every build starts them again.
    EngineRandomSource random_;
    BallFeeder feeder_{random_};
    std::unique_ptr<engine::tasks::CancellationTokenSource> _platformDelayCancelToken;
    std::unique_ptr<engine::tasks::CancellationTokenSource> _platformMoveCancelToken;
};

}  // namespace kv::quill::gametemplate::level
