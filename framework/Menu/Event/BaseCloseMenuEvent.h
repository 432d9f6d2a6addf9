#pragma once
#include <type_traits>

namespace kv::quill::corekit::menu {

// Close the open screen of this name.
template <class TMenuName>
class BaseCloseMenuEvent {
    static_assert(std::is_enum_v<TMenuName>, "menu names are an enumeration");

public:
    explicit BaseCloseMenuEvent(TMenuName menuName) : menuName_(menuName) {}

    TMenuName MenuName() const { return menuName_; }

private:
    TMenuName menuName_;
};

}  // namespace kv::quill::corekit::menu
