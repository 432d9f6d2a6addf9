#pragma once
#include <filesystem>
#include <memory>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/haptics/IHapticBackend.h"

namespace kv::quill::game::scene {

// Hands the game's scene its stores and devices: the preferences file, the analytics log, haptics over the
// given backend. prefsPath and analyticsPath may be empty for the default places.
class GamePlatform {
public:
    static void Provide(engine::Scene& scene, const std::filesystem::path& prefsPath,
                        const std::filesystem::path& analyticsPath,
                        std::shared_ptr<engine::haptics::IHapticBackend> hapticBackend);
};

}  // namespace kv::quill::game::scene
