/*
 * Carries a request to open a screen as a menu name and shared read-only data, both fixed at
 * construction.
 */
#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/Menu/IMenuData.h"

namespace kv::quill::corekit::menu {

// Open the screen of this name with this data (none allowed).
template <class TMenuName, class TMenuData>
class BaseOpenMenuEvent {
    static_assert(std::is_enum_v<TMenuName>, "menu names are an enumeration");
    // Needs TMenuData to be a complete type wherever the message is instantiated.
    static_assert(std::is_base_of_v<IMenuData, TMenuData>, "menu data derives from IMenuData");

public:
    BaseOpenMenuEvent(TMenuName menuName, std::shared_ptr<const TMenuData> menuData)
        : menuName_(menuName), menuData_(std::move(menuData)) {}

    TMenuName MenuName() const { return menuName_; }
    // Refers into the message, so copy the pointer to keep the data after the message is gone.
    const std::shared_ptr<const TMenuData>& MenuData() const { return menuData_; }

private:
    TMenuName menuName_;
    std::shared_ptr<const TMenuData> menuData_;
};

}  // namespace kv::quill::corekit::menu
