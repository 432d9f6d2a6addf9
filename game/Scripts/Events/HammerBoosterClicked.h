#pragma once

namespace kv::quill::gametemplate::events {

// Range-booster mode on.
struct HammerBoosterClicked {};

}  // namespace kv::quill::gametemplate::events
