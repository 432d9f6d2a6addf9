#pragma once
#include <vector>

#include "framework/Menu/BaseMenuList.h"

namespace kv::quill::corekit::menu {

// A designer's table of screens, made beside the scene like the colour materials: one row per menu name.
// Nothing in the framework reads it; a game may build its view factories from one instead of naming each
// template in its composition root.
template <class TMenuName>
class BaseMenuTemplateList {
public:
    BaseMenuTemplateList() = default;

    std::vector<BaseMenuList<TMenuName>> MenuList;
};

}  // namespace kv::quill::corekit::menu
