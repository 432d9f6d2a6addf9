#pragma once

namespace kv::quill::gametemplate::events {

// Switch every booster mode off.
struct CloseAllBoosterBooleanEvent {};

}  // namespace kv::quill::gametemplate::events
