/*
 * Names the outcomes of consent gathering with fixed 32-bit values; a zero-initialised status
 * reads as None.
 */
#pragma once
#include <cstdint>

namespace kv::quill::corekit::plugins::googleads {

// What consent gathering found.
enum class QuillConsentStatus : std::int32_t {
    None = 0,
    Failed = 1,
    Unknown = 2,
    NotRequired = 3,
    Required = 4,
    Obtained = 5,
    ShowForm = 6,
};

}  // namespace kv::quill::corekit::plugins::googleads
