#pragma once
#include "framework/Menu/MenuData.h"

namespace kv::quill::game::Menu {

// What the success screen is opened with: the level just won and the moves that were left.
class SuccessViewData : public corekit::menu::MenuData {
public:
    SuccessViewData(int levelId, float diamondCount) : levelId_(levelId), diamondCount_(diamondCount) {}
    int LevelId() const { return levelId_; }
    float DiamondCount() const { return diamondCount_; }

private:
    int levelId_;
    float diamondCount_;
};

}  // namespace kv::quill::game::Menu
