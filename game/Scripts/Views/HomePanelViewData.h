#pragma once
#include "framework/Menu/MenuData.h"

namespace kv::quill::game::Menu {

// What the home screen is opened with: the level shown as the current one.
class HomePanelViewData : public corekit::menu::MenuData {
public:
    explicit HomePanelViewData(int level) : Level(level) {}
    int Level;
};

}  // namespace kv::quill::game::Menu
