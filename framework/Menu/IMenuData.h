#pragma once
#include <memory>

namespace kv::quill::corekit::menu {

// The empty base of every screen's data; polymorphic so a presenter can tell whether data is its own type.
class IMenuData {
public:
    IMenuData() = default;
    virtual ~IMenuData() = default;
};

// Menu data travels read-only and shared; none is allowed.
using MenuDataPtr = std::shared_ptr<const IMenuData>;

}  // namespace kv::quill::corekit::menu
