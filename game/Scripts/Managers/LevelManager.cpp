#include "game/Scripts/Managers/LevelManager.h"

#include <algorithm>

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
    if (_gameModel->Level() == 0) _gameModel->SetTutorial(0);
    if (_gameModel->Level() == 1) _gameModel->SetTutorial(1);
    // Read once: with no record nothing is built or opened, and the later handlers of the message still run.
    const auto record = _gameModel->GetLevelData(_gameModel->Level());
    if (!record || !record->BallDataList) return;
    LoadLevel(*record, DistinctColors(*record->BallDataList));
}

void LevelManager::LoadLevel(const game::WrapperLevelData& record, const std::vector<int>& colorIdList) {
    // A record the board refuses is no record: nothing opens over the old board.
    if (!_boardController->PrepareBoard(record.Column, record.Row, *record.BallDataList, colorIdList)) return;
    _openMenuEventPublisher->Publish(std::make_shared<const events::MenuEvents::OpenMenuEvent>(
        game::Menu::MenuNames::GamePlayMenu, std::make_shared<const game::Menu::GamePlayViewData>(record)));
}

}  // namespace kv::quill::gametemplate::managers
