#pragma once
#include <string>

#include "engine/analytics/IAnalyticsService.h"
#include "engine/analytics/IPublisherAnalytics.h"
#include "engine/core/Time.h"
#include "engine/prefs/IPlayerPrefs.h"
#include "framework/Core/Managers/BaseSubscribable.h"
#include "game/Scripts/Models/GameModel.h"

namespace kv::quill::gametemplate::managers {

// The game's reporting facade: level starts and ends to the publisher SDK, design events to the analytics
// service, and per level the game seconds played over every attempt, kept in player preferences under
// "UniqueLevelStart" + the stored level in five digits. Reports change nothing in the game.
class AnalyticsManager : public corekit::core::managers::BaseSubscribable {
public:
    void Construct(game::GameModel& gameModel, engine::prefs::IPlayerPrefs& prefs, engine::Time& time,
                   engine::analytics::IPublisherAnalytics& publisher, engine::analytics::IAnalyticsService& service);

    void LevelStart(int level);
    void LevelFailed(int level, int score);
    void LevelCompleted(int level, int score);
    void LevelComplete(int level, int coin, int diamond, int move);
    void LevelTime(float time, int level);
    void TotalTime(float totalTime, int level);
    void LevelFailMoveCount(int level);
    void LevelFailRestartFailView(int level);
    void LevelRestartFailView(int level);
    void LevelFailRestartSettingsView(int level);
    void LevelRestartSettingsView(int level);
    void ClickExtraMoveCount(int level);
    void ClickHammer(int level);
    void ClickBomb(int level);
    void ClickLightBall(int level);

private:
    // Marks the stored level's first start, once per installation.
    void UniqueLevelStart();
    // The play-time key of the stored level.
    std::string PlayTimeKey() const;
    float Now() const;
    void Design(const std::string& prefix, int level);
    void Design(const std::string& prefix, int level, float value);

    game::GameModel* _gameModel = nullptr;
    engine::prefs::IPlayerPrefs* prefs_ = nullptr;
    engine::Time* time_ = nullptr;
    engine::analytics::IPublisherAnalytics* publisher_ = nullptr;
    engine::analytics::IAnalyticsService* service_ = nullptr;
    float _startTime = 0.0f;
};

}  // namespace kv::quill::gametemplate::managers
