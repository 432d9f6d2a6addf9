#pragma once

namespace kv::quill::gametemplate::events {

// Nothing sends or handles it.
struct UseSwapBooster {};

}  // namespace kv::quill::gametemplate::events
