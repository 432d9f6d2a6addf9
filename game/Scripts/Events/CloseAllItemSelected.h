#pragma once

namespace kv::quill::gametemplate::events {

// Clear the throw preview.
struct CloseAllItemSelected {};

}  // namespace kv::quill::gametemplate::events
