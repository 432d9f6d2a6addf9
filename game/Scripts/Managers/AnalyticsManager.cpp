/*
 * Translates moments of play into reports for two services: starts and finishes go to the
 * publisher, named design events to the analytics service. The attempts at a level are linked by a
 * float in the preferences: LevelStart notes the clock and creates the entry, LevelFailed adds the
 * attempt's seconds, and LevelComplete adds the last attempt and reports the sum. LevelStart
 * therefore has to precede either end call, or the time is measured from an older start.
 */
#include "game/Scripts/Managers/AnalyticsManager.h"

#include "game/Scripts/Models/LevelNumberFormat.h"

namespace kv::quill::gametemplate::managers {

using game::LevelNumberFormat;

void AnalyticsManager::Construct(game::GameModel& gameModel, engine::prefs::IPlayerPrefs& prefs, engine::Time& time,
                                 engine::analytics::IPublisherAnalytics& publisher,
                                 engine::analytics::IAnalyticsService& service) {
    _gameModel = &gameModel;
    prefs_ = &prefs;
    time_ = &time;
    publisher_ = &publisher;
    service_ = &service;
}

float AnalyticsManager::Now() const { return static_cast<float>(time_->time()); }

// Uses the model's level, not the level passed to a report, so the saved time follows the model
// even where the two differ.
std::string AnalyticsManager::PlayTimeKey() const {
    return "UniqueLevelStart" + LevelNumberFormat::FiveDigits(_gameModel->Level());
}

void AnalyticsManager::Design(const std::string& prefix, int level) {
    service_->DesignEvent(prefix + LevelNumberFormat::FiveDigits(level));
}
void AnalyticsManager::Design(const std::string& prefix, int level, float value) {
    service_->DesignEvent(prefix + LevelNumberFormat::FiveDigits(level), value);
}

void AnalyticsManager::LevelStart(int level) {
    _startTime = Now();
    publisher_->GameStarted(level);
    UniqueLevelStart();
}

void AnalyticsManager::UniqueLevelStart() {
    const std::string key = PlayTimeKey();
    // The entry itself is the marker: storing 0 seconds makes HasKey true, and later starts of the
    // level send no second event.
    if (prefs_->HasKey(key)) return;
    prefs_->SetFloat(key, 0.0f);
    Design("UniqueLevelStart:Level", _gameModel->Level());
}

void AnalyticsManager::LevelFailed(int level, int score) {
    const float elapsed = Now() - _startTime;
    const std::string key = PlayTimeKey();
    // With 30 seconds saved, a failed attempt of 12 leaves 42. The event below carries the 12
    // alone.
    if (prefs_->HasKey(key)) prefs_->SetFloat(key, prefs_->GetFloat(key) + elapsed);
    LevelTime(elapsed, level);
    publisher_->GameFinished(false, static_cast<float>(score), level);
}

// Tells the publisher only; the design events and the saved time are handled by LevelComplete.
void AnalyticsManager::LevelCompleted(int level, int score) {
    publisher_->GameFinished(true, static_cast<float>(score), level);
}

void AnalyticsManager::LevelComplete(int level, int coin, int /*diamond*/, int move) {
    const std::string key = PlayTimeKey();
    // With 42 seconds saved, a last attempt of 20 reports 62; an absent entry counts as 0. Call
    // this once per attempt, since _startTime is not reset and the same seconds would be added
    // again.
    const float total = (Now() - _startTime) + prefs_->GetFloat(key, 0.0f);
    if (prefs_->HasKey(key)) prefs_->SetFloat(key, total);
    TotalTime(total, level);
    Design("Complete:MovesLeft:", level, static_cast<float>(move));
    Design("Complete:Star:", level, static_cast<float>(coin));
}

void AnalyticsManager::LevelTime(float time, int level) { Design("Complete:Time:", level, time); }
void AnalyticsManager::TotalTime(float totalTime, int level) { Design("Complete:TotalTime:", level, totalTime); }
void AnalyticsManager::LevelFailMoveCount(int level) { Design("Fail:MoveCount:", level); }
void AnalyticsManager::LevelFailRestartFailView(int level) { Design("Fail:FailView:", level); }
void AnalyticsManager::LevelRestartFailView(int level) { Design("Restart:FailView:", level); }
void AnalyticsManager::LevelFailRestartSettingsView(int level) { Design("Fail:SettingsView:", level); }
void AnalyticsManager::LevelRestartSettingsView(int level) { Design("Restart:SettingsView:", level); }
void AnalyticsManager::ClickExtraMoveCount(int level) { Design("Click:Boosters:MoveCount:", level); }

// Sends two events, one with the level and one without, so clicks can be counted per level and
// overall.
void AnalyticsManager::ClickHammer(int level) {
    Design("Click:Boosters:Range:", level);
    service_->DesignEvent("Click:Boosters:Range");
}

void AnalyticsManager::ClickBomb(int /*level*/) {}
void AnalyticsManager::ClickLightBall(int /*level*/) {}

}  // namespace kv::quill::gametemplate::managers
