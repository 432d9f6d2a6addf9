#pragma once

namespace kv::quill::gametemplate::events {

// Hide the booster explanation panels.
struct CloseExplainPanelsEvent {};

}  // namespace kv::quill::gametemplate::events
