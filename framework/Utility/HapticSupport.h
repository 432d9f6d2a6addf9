#pragma once
#include <optional>

#include "engine/haptics/Haptics.h"

namespace kv::quill::corekit::utility {

// Whether the phone can vibrate, asked of the device once per run: the query can be slow on some
// devices and the answer never changes while the app runs.
class HapticSupport {
public:
    HapticSupport() = delete;

    // The first read asks the device; every later read returns that answer, whichever device it names.
    static bool SupportHaptic(const engine::haptics::Haptics& device);

    // Drops the stored answer so the next read asks again (a fresh run in tests).
    static void Forget();

private:
    static std::optional<bool> _supportHaptic;
};

}  // namespace kv::quill::corekit::utility
