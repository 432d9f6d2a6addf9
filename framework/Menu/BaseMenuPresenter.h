#pragma once
#include <type_traits>

#include "framework/Menu/AbsMenuPresenter.h"
#include "framework/Menu/BaseMenuView.h"

namespace kv::quill::corekit::menu {

// The base of every screen presenter. One that does not override MenuName and MenuMode reports the
// name of value 0 and Additive.
template <class TMenuName, class TData, class TMenu>
class BaseMenuPresenter : public AbsMenuPresenter<TMenuName, TData, TMenu> {
    static_assert(std::is_base_of_v<BaseMenuView, TMenu>, "a screen view derives from BaseMenuView");

public:
    BaseMenuPresenter() = default;

    TMenuName MenuName() const override { return TMenuName{}; }
    ::kv::quill::corekit::menu::MenuMode MenuMode() const override {
        return ::kv::quill::corekit::menu::MenuMode::Additive;
    }
};

}  // namespace kv::quill::corekit::menu
