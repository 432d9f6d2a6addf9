#pragma once
#include <vector>

#include "engine/messaging/IPublisher.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Level/BoardController.h"
#include "game/Scripts/Menu/MenuEvents.h"
#include "game/Scripts/Models/GameModel.h"

namespace kv::quill::gametemplate::managers {

// Turns every level load into a playable level: the tutorial step of the two tutorial levels, the record
// of the stored level, the board built from it, then the game-play screen opened with it. A level whose
// file is refused (unreadable, no level record, a grid the board cannot show) is passed over for the next
// level that can be played, and the stored level moves on to it.
class LevelManager : public corekit::core::managers::BaseSubscribable {
public:
    // Levels looked at past a refused one: a whole round (TotalLevel, at most this many) and the six files
    // the wrap skips, so that every file of the round has been tried.
    static constexpr int kMostLevelsTried = 100;
    static constexpr int kWrapOffset = 6;
    // Refused files named one by one before the rest are counted on one line.
    static constexpr int kReportedRefusals = 3;

    void Construct(level::BoardController& boardController, game::GameModel& gameModel,
                   engine::messaging::ISubscriber<events::LevelLoadEvent>& levelLoadEventSubscriber,
                   engine::messaging::IPublisher<events::OpenMenuEventPtr>& openMenuEventPublisher);

    // The distinct colours of a level's places, in order of first appearance, without -1.
    static std::vector<int> DistinctColors(const std::vector<int>& ballDataList);

protected:
    void Subscriptions() override;

private:
    void OnLevelLoadEvent(bool objIsOpenCutoff);
    void GetLevelData(bool objIsOpenCutoff);
    void LoadLevel(const game::WrapperLevelData& record, const std::vector<int>& colorIdList);

    level::BoardController* _boardController = nullptr;
    game::GameModel* _gameModel = nullptr;
    engine::messaging::ISubscriber<events::LevelLoadEvent>* _levelLoadEventSubscriber = nullptr;
    engine::messaging::IPublisher<events::OpenMenuEventPtr>* _openMenuEventPublisher = nullptr;
};

}  // namespace kv::quill::gametemplate::managers
