#include "game/Scripts/Managers/LevelManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"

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

std::optional<game::WrapperLevelData> LevelManager::PlayableRecord(int level, std::string& why) const {
    auto record = _gameModel->PlayedRecord(level, &why);
    if (record)
        if (auto problem = _boardController->Refusal(record->Column, record->Row, *record->BallDataList)) {
            why = "level file " + _gameModel->PlayedFile(level).string() + " is refused by the board: " + *problem;
            record.reset();
        }
    return record;
}

void LevelManager::EndPassedTutorials(int from, int to) {
    for (const TutorialEnd& end : kTutorialEnds)
        if (end.level >= from && end.level < to && _gameModel->Tutorial() < end.step) _gameModel->SetTutorial(end.step);
}

void LevelManager::GetLevelData(bool /*objIsOpenCutoff*/) {
    // A level whose file the game refuses is passed over for the next one it can play, so no file leaves
    // the player stuck. Which one is this run's choice alone: the store keeps the player's level, so files
    // that come back are played again. One line on stderr names each refused file, up to a few.
    // A data folder without any level file is named once at start-up; trying each level's file would
    // only say it again. The folder is looked at only when the stored level's file fails.
    const int stored = _gameModel->StoredLevel();
    std::string why;
    int level = stored;
    std::optional<game::WrapperLevelData> record = PlayableRecord(stored, why);
    int refused = 0;
    if (!record) {
        if (!_gameModel->HasLevelFiles()) {
            _gameModel->PlayInstead(stored);
            return;
        }
        engine::Log::Always(why);
        ++refused;
        for (int next : _gameModel->LevelsWithFilesAfter(stored)) {
            level = next;
            if ((record = PlayableRecord(next, why))) break;
            if (++refused <= kReportedRefusals) engine::Log::Always(why);
        }
    }
    if (refused > kReportedRefusals)
        engine::Log::Always("the files of " + std::to_string(refused - kReportedRefusals) + " more levels, up to level " +
                            std::to_string(level) + ", were refused as well");
    if (!record) {
        _gameModel->PlayInstead(stored);
        engine::Log::Always("no level from " + std::to_string(stored) + " on can be played; nothing is shown");
        return;
    }
    if (level != stored) {
        engine::Log::Always("level " + std::to_string(level) + " is played instead of level " + std::to_string(stored));
        EndPassedTutorials(stored, level);
    }
    _gameModel->PlayInstead(level);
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
