/*
 * Checks the analytics sink that writes each report as one line of JSON, by reading the file back
 * and comparing its lines. One sink is called both directly and through its two interfaces, which
 * must all feed the same file in call order. The tests also cover text and numbers that JSON
 * cannot hold as they are, a path that cannot be opened, and the order of preference for the
 * default path.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analytics/JsonLinesAnalytics.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using kv::engine::analytics::IAnalyticsService;
using kv::engine::analytics::IPublisherAnalytics;
using kv::engine::analytics::JsonLinesAnalytics;
using kv::testing::LogCapture;
using kv::testing::ScopedEnv;
using kv::testing::TempDir;

namespace {

// A newline at the end of the file adds no empty entry, so the count equals the lines written.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream in(TempDir::ReadBytes(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalytics, WritesOneObjectALineAndKeepsNoValueApartFromZero) {
    TempDir dir;
    // The test does not make the state folder, so the sink has to create it before it opens the
    // file.
    const auto file = dir / "state" / "analytics.jsonl";
    {
        JsonLinesAnalytics sink(file);
        ASSERT_TRUE(sink.IsOpen());
        IPublisherAnalytics& sdk = sink;
        IAnalyticsService& service = sink;
        sdk.GameStarted(7);
        service.DesignEvent("UniqueLevelStart:Level00007");
        service.DesignEvent("Complete:MovesLeft:00007", 0.0f);
        // The text must be the short 0.1; the same float widened to a double would print as
        // 0.10000000149011612.
        service.DesignEvent("Complete:Time:00007", 0.1f);
        sdk.GameFinished(false, 120.0f, 7);
    }
    {
        JsonLinesAnalytics again(file);  // a second run appends
        again.GameFinished(true, 3.5f, 8);
    }
    const std::vector<std::string> expected = {
        R"({"event":"GameStarted","level":7})",
        R"({"event":"DesignEvent","id":"UniqueLevelStart:Level00007"})",
        R"({"event":"DesignEvent","id":"Complete:MovesLeft:00007","value":0.0})",
        R"({"event":"DesignEvent","id":"Complete:Time:00007","value":0.1})",
        R"({"event":"GameFinished","completed":false,"score":120.0,"level":7})",
        R"({"event":"GameFinished","completed":true,"score":3.5,"level":8})",
    };
    EXPECT_EQ(Lines(file), expected);
    for (const auto& line : Lines(file)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST(JsonLinesAnalytics, OddInputStillGivesValidJsonAndNeverThrows) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    JsonLinesAnalytics sink(file);
    IAnalyticsService& service = sink;
    // The byte FF is never valid UTF-8 and comes back as the replacement character, EF BF BD. The
    // newline has to be escaped, or this report would take up two lines.
    service.DesignEvent(std::string("bad\xff utf8 \"quoted\"\n"));
    // JSON has no NaN or infinity, so both are written as null.
    service.DesignEvent("nan", std::numeric_limits<float>::quiet_NaN());
    sink.GameFinished(true, std::numeric_limits<float>::infinity(), 1);

    // The sink is still open here, so each report must have reached the file by the time its call
    // returned.
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["id"], "bad\xEF\xBF\xBD utf8 \"quoted\"\n");
    EXPECT_TRUE(nlohmann::json::parse(lines[1])["value"].is_null());
    EXPECT_TRUE(nlohmann::json::parse(lines[2])["score"].is_null());
}

TEST(JsonLinesAnalytics, AnUnwritablePlaceDropsReportsWithOneWarning) {
    TempDir dir;
    TempDir::WriteBytes(dir / "afile", "x");
    LogCapture log;
    // The parent of this path is a regular file, so neither a folder nor a file can be made under
    // it.
    JsonLinesAnalytics sink(dir / "afile" / "analytics.jsonl");
    EXPECT_FALSE(sink.IsOpen());
    sink.GameStarted(1);
    static_cast<IAnalyticsService&>(sink).DesignEvent("x", 1.0f);
    // One line in all: the failed opening and the two dropped reports do not each add a warning.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(TempDir::ReadBytes(dir / "afile"), "x");
}

TEST(JsonLinesAnalytics, DefaultPathFollowsOptionThenEnvironmentThenStateHome) {
    struct Case {
        std::optional<std::string> quill, xdg, home;
        std::string callerPath, expected;
    };
    // Each row sets one more source than the row before, and the new one wins: HOME, then
    // XDG_STATE_HOME, then QUILL_ANALYTICS, then the caller's path. An empty callerPath counts as
    // none given.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "/home/p", "", "/home/p/.local/state/quill/analytics.jsonl"},
        {std::nullopt, "/state", "/home/p", "", "/state/quill/analytics.jsonl"},
        {"/tmp/a.jsonl", "/state", "/home/p", "", "/tmp/a.jsonl"},
        {"/tmp/a.jsonl", "/state", "/home/p", "/opt/b.jsonl", "/opt/b.jsonl"},
    };
    for (const auto& c : cases) {
        ScopedEnv a("QUILL_ANALYTICS", c.quill), b("XDG_STATE_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(JsonLinesAnalytics::DefaultPath(c.callerPath).string(), c.expected);
    }
}

}  // namespace
