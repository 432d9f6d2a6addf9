#pragma once
#include "framework/Menu/AbsMenuView.h"

namespace kv::quill::corekit::menu {

// The base of every screen view; a leaf view derives ComponentT<Self, BaseMenuView>.
class BaseMenuView : public AbsMenuView {
public:
    BaseMenuView() = default;

protected:
    BaseMenuView(const BaseMenuView&) = default;
};

}  // namespace kv::quill::corekit::menu
