#pragma once
#include <cstdint>

namespace kv::quill::corekit::plugins::googleads {

// Where the ads SDK's start-up stands.
enum class QuillInitializeStatus : std::int32_t { None = 0, NotInitialized = 1, Success = 2, Failed = 3 };

}  // namespace kv::quill::corekit::plugins::googleads
