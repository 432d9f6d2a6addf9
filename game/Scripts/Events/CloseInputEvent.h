#pragma once

namespace kv::quill::gametemplate::events {

// Touch input off.
struct CloseInputEvent {};

}  // namespace kv::quill::gametemplate::events
