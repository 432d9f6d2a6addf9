#pragma once

namespace kv::quill::gametemplate::events {

// One move was used.
struct DecreaseMoveCountEvent {};

}  // namespace kv::quill::gametemplate::events
