/*
 * Creates the preferences store, the analytics log and the haptics, and registers each in the
 * scene's services, where readers look them up by type.
 */
#include "game/Scene/GamePlatform.h"

#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/SqlitePlayerPrefs.h"

namespace kv::quill::game::scene {

void GamePlatform::Provide(engine::Scene& scene, const std::filesystem::path& prefsPath,
                           const std::filesystem::path& analyticsPath,
                           std::shared_ptr<engine::haptics::IHapticBackend> hapticBackend) {
    auto& services = scene.services();
    auto prefs = std::make_shared<engine::prefs::SqlitePlayerPrefs>(engine::prefs::SqlitePlayerPrefs::DefaultPath(prefsPath));
    // The pointer keeps its concrete type, because ProvidePrefs registers the store under the type
    // it is given.
    ProvidePrefs(services, std::move(prefs));
    auto analytics =
        std::make_shared<engine::analytics::JsonLinesAnalytics>(engine::analytics::JsonLinesAnalytics::DefaultPath(analyticsPath));
    // One object serves both interfaces, so what comes in through either reaches the same log.
    services.ProvideAs<engine::analytics::JsonLinesAnalytics, engine::analytics::IPublisherAnalytics,
                       engine::analytics::IAnalyticsService>(analytics);
    services.Provide(std::make_shared<engine::haptics::Haptics>(std::move(hapticBackend)));
}

}  // namespace kv::quill::game::scene
