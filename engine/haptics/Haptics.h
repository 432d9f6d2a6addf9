#pragma once
#include <memory>

#include "engine/haptics/HapticPreset.h"
#include "engine/haptics/IHapticBackend.h"

namespace kv::engine::haptics {

// The haptics service: presets behind one global enable switch (off: nothing reaches the device),
// and the device's support query. Enabled until switched off.
class Haptics {
public:
    Haptics() = default;
    explicit Haptics(std::shared_ptr<IHapticBackend> backend) : backend_(std::move(backend)) {}

    void Construct(std::shared_ptr<IHapticBackend> backend) { backend_ = std::move(backend); }

    // Plays preset when enabled; with no backend nothing happens.
    void Play(HapticPreset preset);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The device's answer, asked anew each call; false with no backend. The switch does not change it.
    bool IsSupported() const;

private:
    std::shared_ptr<IHapticBackend> backend_;
    bool enabled_ = true;
};

}  // namespace kv::engine::haptics
