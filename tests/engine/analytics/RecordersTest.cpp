/*
 * Calls the two recording analytics fakes through their interfaces and reads the calls back from
 * the concrete objects, in order.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/RecordingAnalyticsService.h"
#include "engine/backend/headless/RecordingPublisherAnalytics.h"

using namespace kv::engine;
using backend::headless::RecordingAnalyticsService;
using backend::headless::RecordingPublisherAnalytics;

namespace {

// Game tests read these recorders, so the missing value must survive the trip through the interface.
TEST(AnalyticsRecorders, KeepCallsInOrderWithNoValueApartFromZero) {
    RecordingAnalyticsService service;
    analytics::IAnalyticsService& s = service;
    s.DesignEvent("Click:Boosters:Range:00005");
    s.DesignEvent("Click:Boosters:Range:00005", 0.0f);
    // The int becomes the float 3.0f on its way into the optional value.
    s.DesignEvent("Complete:MovesLeft:00005", 3);
    EXPECT_EQ(service.events(), (std::vector<RecordingAnalyticsService::Event>{
                                    {"Click:Boosters:Range:00005", std::nullopt},
                                    {"Click:Boosters:Range:00005", 0.0f},
                                    {"Complete:MovesLeft:00005", 3.0f}}));

    RecordingPublisherAnalytics sdk;
    analytics::IPublisherAnalytics& p = sdk;
    p.GameStarted(5);
    p.GameFinished(false, 40.0f, 5);
    // The first field tells a finish (true) from a start (false); a start leaves the completed
    // flag false and the score 0, so only that first field separates it from a lost game with no
    // score.
    EXPECT_EQ(sdk.calls(), (std::vector<RecordingPublisherAnalytics::Call>{{false, false, 0.0f, 5},
                                                                            {true, false, 40.0f, 5}}));
}

}  // namespace
