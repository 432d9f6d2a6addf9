#pragma once
#include "framework/Menu/MenuData.h"

namespace kv::quill::game::Menu {

// What the settings popup is opened with: whether it sits over the home screen.
class ToggleSettingsViewData : public corekit::menu::MenuData {
public:
    explicit ToggleSettingsViewData(bool isHomeScreen) : isHomeScreen_(isHomeScreen) {}
    bool IsHomeScreen() const { return isHomeScreen_; }

private:
    bool isHomeScreen_;
};

}  // namespace kv::quill::game::Menu
