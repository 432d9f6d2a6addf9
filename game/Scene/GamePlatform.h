#pragma once
#include <filesystem>
#include <memory>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/haptics/IHapticBackend.h"
#include "engine/di/PlatformServices.h"
#include "engine/prefs/HeldPlayerPrefs.h"

namespace kv::quill::game::scene {

// Hands the game's scene its stores and devices: the preferences file, the analytics log, haptics over the
// given backend. prefsPath and analyticsPath may be empty for the default places.
class GamePlatform {
public:
    static void Provide(engine::Scene& scene, const std::filesystem::path& prefsPath,
                        const std::filesystem::path& analyticsPath,
                        std::shared_ptr<engine::haptics::IHapticBackend> hapticBackend);
    // The game's view of a preferences store: the store itself (as its own type), and over it the
    // HeldPlayerPrefs every reader of the scene gets as IPlayerPrefs, so a level this run plays in place of
    // the stored one reads alike everywhere and is never written.
    template <class Store>
    static void ProvidePrefs(engine::di::PlatformServices& services, std::shared_ptr<Store> store) {
        services.Provide(store);
        services.ProvideAs<engine::prefs::HeldPlayerPrefs, engine::prefs::IPlayerPrefs>(
            std::make_shared<engine::prefs::HeldPlayerPrefs>(std::move(store)));
    }
};

}  // namespace kv::quill::game::scene
