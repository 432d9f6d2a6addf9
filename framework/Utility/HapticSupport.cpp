/*
 * Keeps the device's first answer, false included, in an optional, so only emptiness makes the
 * next read ask again.
 */
#include "framework/Utility/HapticSupport.h"

namespace kv::quill::corekit::utility {

std::optional<bool> HapticSupport::_supportHaptic;

bool HapticSupport::SupportHaptic(const engine::haptics::Haptics& device) {
    if (!_supportHaptic) _supportHaptic = device.IsSupported();
    return *_supportHaptic;
}

void HapticSupport::Forget() { _supportHaptic.reset(); }

}  // namespace kv::quill::corekit::utility
