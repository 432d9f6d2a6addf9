#pragma once

namespace kv::quill::gametemplate::events {

// Nothing sends or handles it.
struct CreateNewLevelEvent {};

}  // namespace kv::quill::gametemplate::events
