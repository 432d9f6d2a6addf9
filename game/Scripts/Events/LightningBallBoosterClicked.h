#pragma once

namespace kv::quill::gametemplate::events {

// The light-ball booster button was pressed; nobody listens.
struct LightningBallBoosterClicked {};

}  // namespace kv::quill::gametemplate::events
