/*
 * Checks that haptics report no support where SDL finds no device, and that playing these presets
 * does no harm with or without one.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlHapticBackend.h"
#include "engine/haptics/Haptics.h"

using namespace kv::engine;
using namespace kv::engine::backend::sdl;

TEST(SdlHapticBackend, WithoutADeviceItIsNotSupportedAndPlayingIsHarmless) {
    auto backend = std::make_shared<SdlHapticBackend>();
    haptics::Haptics haptics(backend);
    // SDL counts subsystem starts, so this pair leaves any start made by the backend in place.
    SDL_InitSubSystem(SDL_INIT_HAPTIC);
    const bool device = SDL_NumHaptics() > 0;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    if (!device) {
        EXPECT_FALSE(haptics.IsSupported());
    }
    for (auto preset : {haptics::HapticPreset::Success, haptics::HapticPreset::Failure, haptics::HapticPreset::LightImpact,
                        haptics::HapticPreset::MediumImpact, haptics::HapticPreset::SoftImpact})
        haptics.Play(preset);
}
