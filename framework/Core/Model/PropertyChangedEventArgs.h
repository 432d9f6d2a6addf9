#pragma once
#include <string>

namespace kv::quill::corekit::core::model {

// What a change handler receives besides the sender: the name of the property that changed.
struct PropertyChangedEventArgs {
    std::string PropertyName;
};

}  // namespace kv::quill::corekit::core::model
