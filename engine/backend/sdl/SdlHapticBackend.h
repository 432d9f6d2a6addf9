#pragma once
#include <SDL.h>

#include "engine/haptics/IHapticBackend.h"

namespace kv::engine::backend::sdl {

// Vibration through SDL's rumble on the first haptic device found at start (a game pad, a phone's
// motor). With none, or one that cannot rumble, IsSupported() is false and Play does nothing.
class SdlHapticBackend final : public haptics::IHapticBackend {
public:
    SdlHapticBackend();
    ~SdlHapticBackend() override;
    SdlHapticBackend(const SdlHapticBackend&) = delete;
    SdlHapticBackend& operator=(const SdlHapticBackend&) = delete;

    bool IsSupported() const override { return rumble_; }
    void Play(haptics::HapticPreset preset) override;

private:
    bool subsystem_ = false;
    SDL_Haptic* device_ = nullptr;
    bool rumble_ = false;
};

}  // namespace kv::engine::backend::sdl
