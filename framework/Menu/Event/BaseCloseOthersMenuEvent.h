#pragma once
#include <type_traits>
#include <vector>

namespace kv::quill::corekit::menu {

// Close every open screen except the kept ones. The derived message keeps the list itself.
template <class TMenuName>
class BaseCloseOthersMenuEvent {
    static_assert(std::is_enum_v<TMenuName>, "menu names are an enumeration");

public:
    explicit BaseCloseOthersMenuEvent(const std::vector<TMenuName>& keepMenuNames) { (void)keepMenuNames; }
};

}  // namespace kv::quill::corekit::menu
