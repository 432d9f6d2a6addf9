#pragma once

namespace kv::quill::corekit::core::events {

// Published once per start, when the start routine has finished.
struct AppReadyEvent {};

}  // namespace kv::quill::corekit::core::events
