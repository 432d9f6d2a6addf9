#pragma once
#include <optional>
#include <string>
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
// file is refused (missing, unreadable, no level record, a grid the board cannot show) is passed over for
// the next level whose file can be played; this run plays that one, and the stored level stays as it is
// until a level is won. A tutorial passed over counts as done, so no later level waits on its steps.
class LevelManager : public corekit::core::managers::BaseSubscribable {
public:
    // Refused files named one by one before the rest are counted on one line.
    static constexpr int kReportedRefusals = 3;
    // The step each tutorial level leaves behind when its steps are done: level 0, level 1, the hammer's.
    struct TutorialEnd {
        int level;
        int step;
    };
    static constexpr TutorialEnd kTutorialEnds[] = {{0, 3}, {1, 6}, {5, 7}};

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
    // The record of a level as this run would play it, or none with why in `why`.
    std::optional<game::WrapperLevelData> PlayableRecord(int level, std::string& why) const;
    // Ends the tutorial of every tutorial level from `from` up to, not including, `to`.
    void EndPassedTutorials(int from, int to);

    level::BoardController* _boardController = nullptr;
    game::GameModel* _gameModel = nullptr;
    engine::messaging::ISubscriber<events::LevelLoadEvent>* _levelLoadEventSubscriber = nullptr;
    engine::messaging::IPublisher<events::OpenMenuEventPtr>* _openMenuEventPublisher = nullptr;
};

}  // namespace kv::quill::gametemplate::managers
