#pragma once

namespace kv::quill::gametemplate::events {

// Nothing sends or handles it.
struct ChangeInputEvent {};

}  // namespace kv::quill::gametemplate::events
