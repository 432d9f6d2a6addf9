#pragma once
#include <functional>

namespace kv::quill::corekit::menu {

// What a presenter calls to get a view of its type when it has none.
template <class TMenu>
using MenuViewFactory = std::function<TMenu*()>;

}  // namespace kv::quill::corekit::menu
