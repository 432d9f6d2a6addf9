#pragma once

namespace kv::quill::gametemplate::events {

// The swap booster button was pressed; nobody listens.
struct SwapBoosterClicked {};

}  // namespace kv::quill::gametemplate::events
