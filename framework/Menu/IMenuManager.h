#pragma once
#include <type_traits>

namespace kv::engine {
class Transform;
}

namespace kv::quill::corekit::menu {

// A menu manager over the menu names TEnum: the parent under which every view is made.
template <class TEnum>
class IMenuManager {
    static_assert(std::is_enum_v<TEnum>, "menu names are an enumeration");

public:
    virtual ~IMenuManager() = default;
    virtual engine::Transform* MenuRoot() const = 0;
};

}  // namespace kv::quill::corekit::menu
