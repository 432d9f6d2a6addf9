/*
 * Play needs both the switch and a backend; the support query needs only the backend.
 */
#include "engine/haptics/Haptics.h"

namespace kv::engine::haptics {

void Haptics::Play(HapticPreset preset) {
    if (enabled_ && backend_) backend_->Play(preset);
}

bool Haptics::IsSupported() const { return backend_ && backend_->IsSupported(); }

}  // namespace kv::engine::haptics
