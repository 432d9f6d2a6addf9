/*
 * Keeps presets in delivery order and answers support queries from a settable flag, which playing
 * never consults: a preset is recorded even while support is off.
 */
#pragma once
#include <vector>

#include "engine/haptics/IHapticBackend.h"

namespace kv::engine::backend::headless {

// Vibrates nothing and remembers every preset delivered, and how often support was asked.
class RecordingHapticBackend final : public haptics::IHapticBackend {
public:
    explicit RecordingHapticBackend(bool supported = true) : supported_(supported) {}

    // Counting inside a const method is why the counter is mutable.
    bool IsSupported() const override {
        ++supportQueries_;
        return supported_;
    }
    void Play(haptics::HapticPreset preset) override { played_.push_back(preset); }

    void SetSupported(bool supported) { supported_ = supported; }
    const std::vector<haptics::HapticPreset>& played() const { return played_; }
    int supportQueries() const { return supportQueries_; }
    // Drops the presets only; the query count and the support flag carry on.
    void Clear() { played_.clear(); }

private:
    bool supported_;
    mutable int supportQueries_ = 0;
    std::vector<haptics::HapticPreset> played_;
};

}  // namespace kv::engine::backend::headless
