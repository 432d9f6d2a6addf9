#pragma once
#include "engine/haptics/HapticPreset.h"

namespace kv::engine::haptics {

// The device's vibration motor.
class IHapticBackend {
public:
    virtual ~IHapticBackend() = default;
    // Whether the device can vibrate at all; may ask the device every time, so callers cache it.
    virtual bool IsSupported() const = 0;
    // Plays preset now; a device without a motor ignores it. Never throws.
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace kv::engine::haptics
