#pragma once
#include <cstdint>

namespace kv::quill::corekit::menu {

// How a screen opens relative to the others.
enum class MenuMode : std::int32_t {
    Additive = 0,  // beside whatever is open
    Single = 1,    // every open screen is closed first, this one included
};

}  // namespace kv::quill::corekit::menu
