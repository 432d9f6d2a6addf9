/*
 * Opens the first haptic device once, at construction, and turns each preset into one rumble of
 * fixed strength and length. The constructor stops at the first step that fails; the members set
 * by then tell Play whether to act and the destructor what to release.
 */
#include "engine/backend/sdl/SdlHapticBackend.h"

namespace kv::engine::backend::sdl {
namespace {
struct Pulse {
    float strength;  // 0..1
    Uint32 milliseconds;
};

Pulse PulseOf(haptics::HapticPreset preset) {
    switch (preset) {
        case haptics::HapticPreset::Success: return {0.6f, 120};
        case haptics::HapticPreset::Failure: return {0.9f, 250};
        case haptics::HapticPreset::LightImpact: return {0.3f, 30};
        case haptics::HapticPreset::MediumImpact: return {0.55f, 50};
        case haptics::HapticPreset::SoftImpact: return {0.2f, 60};
    }
    // A preset without a case above still gives a pulse, at half strength for 50 ms.
    return {0.5f, 50};
}
}  // namespace

SdlHapticBackend::SdlHapticBackend() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    subsystem_ = true;
    if (SDL_NumHaptics() <= 0) return;
    device_ = SDL_HapticOpen(0);
    if (!device_) return;
    rumble_ = SDL_HapticRumbleSupported(device_) == SDL_TRUE && SDL_HapticRumbleInit(device_) == 0;
}

SdlHapticBackend::~SdlHapticBackend() {
    // The device closes before the subsystem it was opened from.
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticBackend::Play(haptics::HapticPreset preset) {
    if (!rumble_) return;
    const Pulse p = PulseOf(preset);
    SDL_HapticRumblePlay(device_, p.strength, p.milliseconds);
}

}  // namespace kv::engine::backend::sdl
