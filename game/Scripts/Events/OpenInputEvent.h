#pragma once

namespace kv::quill::gametemplate::events {

// Touch input on.
struct OpenInputEvent {};

}  // namespace kv::quill::gametemplate::events
