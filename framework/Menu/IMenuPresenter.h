#pragma once
#include "framework/Menu/IMenuData.h"
#include "framework/Menu/MenuMode.h"

namespace kv::quill::corekit::menu {

// A screen's presenter as the menu manager sees it. It is open exactly when its view is shown.
template <class TMenuName>
class IMenuPresenter {
public:
    virtual ~IMenuPresenter() = default;

    virtual TMenuName MenuName() const = 0;
    virtual ::kv::quill::corekit::menu::MenuMode MenuMode() const = 0;
    virtual void Close() = 0;
    virtual void DestroyView() = 0;
    virtual bool IsAlreadyOpened() const = 0;
    // Opens with any data; data that is not the screen's own type arrives as none.
    virtual void Open(const MenuDataPtr& data) = 0;
    // True while the screen is open and its view blocks what lies under it.
    virtual bool IsBlocking() const = 0;
};

}  // namespace kv::quill::corekit::menu
