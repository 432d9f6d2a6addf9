#pragma once
#include <type_traits>

#include "engine/core/Handle.h"
#include "framework/Menu/BaseMenuView.h"

namespace kv::quill::corekit::menu {

// One row of a designer's table of screens: a menu name and the view template that shows it. The template
// is held by handle, so a destroyed one reads as none.
template <class TMenuName>
struct BaseMenuList {
    static_assert(std::is_enum_v<TMenuName>, "menu names are an enumeration");

    BaseMenuList() = default;

    TMenuName MenuName{};
    engine::Handle<BaseMenuView> Template;
};

}  // namespace kv::quill::corekit::menu
