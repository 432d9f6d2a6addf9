#include "game/Scripts/Managers/LevelManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "framework/Utility/SaturatingMath.h"

#include "game/Scripts/Views/GamePlayViewData.h"

namespace kv::quill::gametemplate::managers {

void LevelManager::Construct(level::BoardController& boardController, game::GameModel& gameModel,
                             engine::messaging::ISubscriber<events::LevelLoadEvent>& levelLoadEventSubscriber,
                             engine::messaging::IPublisher<events::OpenMenuEventPtr>& openMenuEventPublisher) {
    _boardController = &boardController;
    _gameModel = &gameModel;
    _levelLoadEventSubscriber = &levelLoadEventSubscriber;
    _openMenuEventPublisher = &openMenuEventPublisher;
}

void LevelManager::Subscriptions() {
    // Lives as long as the service, outside the bag.
    _levelLoadEventSubscriber->Subscribe([this](const events::LevelLoadEvent&) { GetLevelData(false); });
}

void LevelManager::OnLevelLoadEvent(bool objIsOpenCutoff) { GetLevelData(objIsOpenCutoff); }

std::vector<int> LevelManager::DistinctColors(const std::vector<int>& ballDataList) {
    std::vector<int> colors;
    for (int id : ballDataList)
        if (id != -1 && std::find(colors.begin(), colors.end(), id) == colors.end()) colors.push_back(id);
    return colors;
}

void LevelManager::GetLevelData(bool /*objIsOpenCutoff*/) {
    // A level whose file the game refuses is passed over for the next one it can play, so no file leaves
    // the player stuck; the stored level then moves on to the level played, never back. One line on
    // stderr names each refused file, up to a few; a folder without levels is not a page of them.
    // A data folder without any level file is named once at start-up; trying each level's file would
    // only say it again, a line a level. The folder is looked at only when the stored level's file fails.
    const int stored = _gameModel->Level();
    const int tries = std::min(_gameModel->TotalLevel(), kMostLevelsTried) + kWrapOffset;
    std::optional<game::WrapperLevelData> record;
    int level = stored;
    int refused = 0;
    for (int k = 0; k < tries && !record; ++k) {
        level = corekit::utility::SaturatingMath::Add(stored, k);
        if (k > 0 && level == stored) break;  // the last level there is
        std::string why;
        record = _gameModel->PlayedRecord(level, &why);
        if (record) {
            if (auto problem = _boardController->Refusal(record->Column, record->Row, *record->BallDataList)) {
                why = "level file " + _gameModel->PlayedFile(level).string() + " is refused by the board: " + *problem;
                record.reset();
            }
        }
        if (!record && k == 0 && !_gameModel->HasLevelFiles()) return;
        if (!record && ++refused <= kReportedRefusals) engine::Log::Always(why);
    }
    if (refused > kReportedRefusals)
        engine::Log::Always("the files of " + std::to_string(refused - kReportedRefusals) + " more levels, up to level " +
                            std::to_string(level) + ", were refused as well");
    if (!record) {
        engine::Log::Always("no level from " + std::to_string(stored) + " to " + std::to_string(level) +
                            " can be played; nothing is shown");
        return;
    }
    if (level != stored) {
        engine::Log::Always("level " + std::to_string(level) + " is played instead of level " + std::to_string(stored));
        _gameModel->SetLevel(level);
    }
    if (level == 0) _gameModel->SetTutorial(0);
    if (level == 1) _gameModel->SetTutorial(1);
    LoadLevel(*record, DistinctColors(*record->BallDataList));
}

void LevelManager::LoadLevel(const game::WrapperLevelData& record, const std::vector<int>& colorIdList) {
    // A record the board refuses is no record: nothing opens over the old board.
    if (!_boardController->PrepareBoard(record.Column, record.Row, *record.BallDataList, colorIdList)) return;
    _openMenuEventPublisher->Publish(std::make_shared<const events::MenuEvents::OpenMenuEvent>(
        game::Menu::MenuNames::GamePlayMenu, std::make_shared<const game::Menu::GamePlayViewData>(record)));
}

}  // namespace kv::quill::gametemplate::managers
