#pragma once
#include "framework/Menu/IMenuData.h"

namespace kv::quill::corekit::menu {

// What every screen's data record derives from.
class MenuData : public IMenuData {
public:
    MenuData() = default;
};

}  // namespace kv::quill::corekit::menu
