#pragma once
#include "framework/Menu/MenuData.h"
#include "game/Scripts/Models/WrapperLevelData.h"

namespace kv::quill::game::Menu {

// What the game-play screen is opened with: the record of the level being played.
class GamePlayViewData : public corekit::menu::MenuData {
public:
    explicit GamePlayViewData(WrapperLevelData wld) : levelData_(std::move(wld)) {}
    const WrapperLevelData& LevelData() const { return levelData_; }

private:
    WrapperLevelData levelData_;
};

}  // namespace kv::quill::game::Menu
