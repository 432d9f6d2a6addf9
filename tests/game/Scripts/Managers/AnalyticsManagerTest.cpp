/*
 * Drives AnalyticsManager against in-memory preferences and recording services, so each test can
 * compare the exact event ids, values and stored keys it leaves behind. Level starts, failures and
 * wins reach two sinks: the service, read through Ids(), and the publisher, read through calls().
 * Play time builds up in a preference key across attempts, which is why the order of start,
 * elapsed time and end matters in these tests.
 */
#include "game/Scripts/Managers/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/RecordingAnalyticsService.h"
#include "engine/backend/headless/RecordingPublisherAnalytics.h"
#include "engine/core/Scene.h"
#include "engine/prefs/HeldPlayerPrefs.h"
#include "engine/prefs/InMemoryPlayerPrefs.h"

using namespace kv::engine;
using kv::quill::game::GameModel;
using kv::quill::gametemplate::managers::AnalyticsManager;

namespace {
struct AnalyticsFixture : ::testing::Test {
    Scene scene;
    prefs::InMemoryPlayerPrefs prefs;
    // Built from prefs, so prefs has to be declared before it.
    prefs::HeldPlayerPrefs held{prefs};
    GameModel model;
    backend::headless::RecordingPublisherAnalytics publisher;
    backend::headless::RecordingAnalyticsService service;
    AnalyticsManager analytics;

    AnalyticsFixture() {
        model.Construct(held, scene.app());
        // Level 7 is the stored level behind the key suffix 00007 that the tests look up.
        model.SetLevel(7);
        analytics.Construct(model, prefs, scene.time(), publisher, service);
    }
    // Takes game seconds and divides by the time scale to get the frame length: at scale 2.5, 10
    // game seconds become a 4-second frame.
    void PlaySeconds(double gameSeconds) {
        scene.FrameSeconds(gameSeconds / scene.time().timeScale());
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (auto& e : service.events()) ids.push_back(e.id);
        return ids;
    }
};
}  // namespace

TEST_F(AnalyticsFixture, FirstStartIsMarkedOncePerInstallation) {
    analytics.LevelStart(7);
    analytics.LevelStart(7);
    EXPECT_EQ(Ids(), std::vector<std::string>{"UniqueLevelStart:Level00007"});
    EXPECT_FALSE(service.events()[0].value.has_value());
    // The -1 default tells a missing key from a stored zero.
    EXPECT_FLOAT_EQ(prefs.GetFloat("UniqueLevelStart00007", -1.0f), 0.0f);
    // The repeated start still reaches the publisher, though the service got one event.
    ASSERT_EQ(publisher.calls().size(), 2u);
    EXPECT_EQ(publisher.calls()[0].level, 7);
}

TEST_F(AnalyticsFixture, FailuresAndTheWinAddUpGameSecondsAtTimeScale2Point5) {
    scene.time().SetTimeScale(2.5f);
    analytics.LevelStart(7);
    PlaySeconds(10);
    analytics.LevelFailed(7, 3);
    EXPECT_EQ(service.events().back().id, "Complete:Time:00007");
    EXPECT_NEAR(*service.events().back().value, 10.0f, 1e-3);
    analytics.LevelStart(7);
    PlaySeconds(20);
    analytics.LevelFailed(7, 3);
    analytics.LevelStart(7);
    PlaySeconds(30);
    // Drops the events of the failed attempts, so the indices below count from the win.
    service.Clear();
    analytics.LevelComplete(7, 4, 0, 2);
    ASSERT_EQ(Ids(), (std::vector<std::string>{"Complete:TotalTime:00007", "Complete:MovesLeft:00007", "Complete:Star:00007"}));
    // All three attempts add up: 10 + 20 + 30 game seconds.
    EXPECT_NEAR(*service.events()[0].value, 60.0f, 1e-3);
    EXPECT_FLOAT_EQ(*service.events()[1].value, 2.0f);
    EXPECT_FLOAT_EQ(*service.events()[2].value, 4.0f);
    EXPECT_NEAR(prefs.GetFloat("UniqueLevelStart00007"), 60.0f, 1e-3);
    // Calls run start, fail, start, fail, so index 3 is the second failure.
    const auto& lastFail = publisher.calls()[3];
    EXPECT_TRUE(lastFail.finished);
    EXPECT_FALSE(lastFail.completed);
}

TEST_F(AnalyticsFixture, IdsKeepTheirExactTextAndLongLevelsStayWhole) {
    analytics.ClickHammer(5);
    analytics.LevelFailMoveCount(123456);
    analytics.ClickExtraMoveCount(1);
    analytics.LevelFailRestartFailView(2);
    analytics.LevelRestartFailView(2);
    analytics.LevelFailRestartSettingsView(3);
    analytics.LevelRestartSettingsView(3);
    analytics.ClickBomb(1);
    analytics.ClickLightBall(1);
    // Nine calls give eight ids: the hammer click sends two, the bomb and light ball clicks none.
    // Numbers are padded to five digits, and the six-digit 123456 isn't cut.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Click:Boosters:Range:00005", "Click:Boosters:Range", "Fail:MoveCount:123456",
                                               "Click:Boosters:MoveCount:00001", "Fail:FailView:00002",
                                               "Restart:FailView:00002", "Fail:SettingsView:00003",
                                               "Restart:SettingsView:00003"}));
    for (auto& e : service.events()) EXPECT_FALSE(e.value.has_value()) << e.id;
}

TEST_F(AnalyticsFixture, ThePlayTimeKeyFollowsTheStoredLevelNotTheArgument) {
    // The argument 99 differs from the model's level 7 on purpose, to show which one names the
    // key.
    analytics.LevelStart(99);
    EXPECT_TRUE(prefs.HasKey("UniqueLevelStart00007"));
    EXPECT_FALSE(prefs.HasKey("UniqueLevelStart00099"));
}
