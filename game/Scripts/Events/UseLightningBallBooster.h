#pragma once

namespace kv::quill::gametemplate::events {

// Nothing sends or handles it.
struct UseLightningBallBooster {};

}  // namespace kv::quill::gametemplate::events
