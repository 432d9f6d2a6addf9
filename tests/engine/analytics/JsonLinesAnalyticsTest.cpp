/*
 * Checks a sink that appends each analytics report to a file as one line of JSON: the text it
 * writes, the places it refuses, how often it warns and which path it takes by default. The tests
 * report through the sink or its two interfaces and mostly read the file back as lines. Checks
 * that could hang, or that change a limit of the whole process, run in a forked child. The child
 * gives each failed check its own exit code, and the parent turns that code into a test failure.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>


#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analytics/JsonLinesAnalytics.h"
#include "support/FileSizeLimit.h"
#include "support/ForkedChild.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using kv::engine::analytics::IAnalyticsService;
using kv::engine::analytics::IPublisherAnalytics;
using kv::engine::analytics::JsonLinesAnalytics;
using kv::testing::ForkedChild;
using kv::testing::LogCapture;
using kv::testing::ScopedEnv;
using kv::testing::TempDir;

namespace {

// A newline at the very end adds no empty entry, so the count of lines equals the count of
// reports.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream in(TempDir::ReadBytes(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalytics, WritesOneObjectALineAndKeepsNoValueApartFromZero) {
    TempDir dir;
    const auto file = dir / "state" / "analytics.jsonl";
    {
        // The scope ends this sink before the second one opens the same file. The "state" folder
        // is not made here, so the sink has to open without it being there beforehand.
        JsonLinesAnalytics sink(file);
        ASSERT_TRUE(sink.IsOpen());
        // Both interfaces belong to one object, so their reports must land in one file in the
        // order of the calls.
        IPublisherAnalytics& sdk = sink;
        IAnalyticsService& service = sink;
        sdk.GameStarted(7);
        service.DesignEvent("UniqueLevelStart:Level00007");
        // A value of zero must still be written as 0.0, while the call above, without a value,
        // must leave the key out.
        service.DesignEvent("Complete:MovesLeft:00007", 0.0f);
        service.DesignEvent("Complete:Time:00007", 0.1f);
        sdk.GameFinished(false, 120.0f, 7);
    }
    {
        JsonLinesAnalytics again(file);  // a second run appends
        again.GameFinished(true, 3.5f, 8);
    }
    // The value 0.1f is expected as 0.1, not as the longer digits it would show once widened to a
    // double.
    const std::vector<std::string> expected = {
        R"({"event":"GameStarted","level":7})",
        R"({"event":"DesignEvent","id":"UniqueLevelStart:Level00007"})",
        R"({"event":"DesignEvent","id":"Complete:MovesLeft:00007","value":0.0})",
        R"({"event":"DesignEvent","id":"Complete:Time:00007","value":0.1})",
        R"({"event":"GameFinished","completed":false,"score":120.0,"level":7})",
        R"({"event":"GameFinished","completed":true,"score":3.5,"level":8})",
    };
    // Comparing the raw text also fixes the order of the keys, which parsing would not show.
    EXPECT_EQ(Lines(file), expected);
    for (const auto& line : Lines(file)) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

TEST(JsonLinesAnalytics, OddInputStillGivesValidJsonAndNeverThrows) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    JsonLinesAnalytics sink(file);
    IAnalyticsService& service = sink;
    // The byte ff is not valid UTF-8 and must come back as the replacement character, EF BF BD.
    // The newline has to be escaped, or this report would take two lines and the count of 3 would
    // fail.
    service.DesignEvent(std::string("bad\xff utf8 \"quoted\"\n"));
    // JSON has no way to write NaN or infinity, so both are expected as null.
    service.DesignEvent("nan", std::numeric_limits<float>::quiet_NaN());
    sink.GameFinished(true, std::numeric_limits<float>::infinity(), 1);

    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["id"], "bad\xEF\xBF\xBD utf8 \"quoted\"\n");
    EXPECT_TRUE(nlohmann::json::parse(lines[1])["value"].is_null());
    EXPECT_TRUE(nlohmann::json::parse(lines[2])["score"].is_null());
}

TEST(JsonLinesAnalytics, AnUnwritablePlaceDropsReportsWithOneWarning) {
    TempDir dir;
    // A regular file stands where a folder is needed, so the open fails whatever rights the user
    // has.
    TempDir::WriteBytes(dir / "afile", "x");
    LogCapture log;
    JsonLinesAnalytics sink(dir / "afile" / "analytics.jsonl");
    EXPECT_FALSE(sink.IsOpen());
    sink.GameStarted(1);
    static_cast<IAnalyticsService&>(sink).DesignEvent("x", 1.0f);
    // The count covers the failed open and both dropped reports together.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(TempDir::ReadBytes(dir / "afile"), "x");
}

// What stands at the analytics path may be no file at all: a FIFO, with or without a program at its
// other end, or a device. The open neither waits nor takes it, and says so in one line with the log off,
// as the game runs. The child ends itself after a while should the open hang.
TEST(JsonLinesAnalytics, AFifoOrADeviceAtThePathIsRefusedAtOnceWithOneLine) {
    TempDir dir;
    const auto fifo = dir / "analytics.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::filesystem::path path;
        bool reader;  // a program holds the FIFO's other end
    };
    for (const Case& c : {Case{"a FIFO", fifo, false}, Case{"a FIFO with a reader", fifo, true},
                          Case{"a device", "/dev/full", false}}) {
        const int status = ForkedChild::Run(
            [&] {
                // A non-blocking open for reading succeeds without a writer. The descriptor stays
                // open until the child ends: with a reader present, even a non-blocking open for
                // writing would succeed, so the sink has to look at the kind of file.
                if (c.reader && ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK) < 0) _exit(2);
                LogCapture log(false);
                JsonLinesAnalytics sink(c.path);
                // _exit ends the child without running destructors or exit handlers it inherited
                // from the test program.
                if (sink.IsOpen()) _exit(3);
                sink.GameStarted(1);
                // Counted after a report as well, so the refusal is said once and the dropped
                // report adds nothing.
                if (log.lines().size() != 1 || !log.Contains("not a regular file")) _exit(4);
            },
            10);
        // The exit code has a meaning only if the child ended by itself, so this is asserted
        // first.
        ASSERT_TRUE(WIFEXITED(status)) << c.what << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.what << ": the child's check number " << WEXITSTATUS(status);
    }
}

// A file that stops taking reports once the game runs (a full disk; here the file-size limit of a child
// process) is said once on stderr, although the game has turned the diagnostic log off by then.
TEST(JsonLinesAnalytics, AWriteThatFailsLaterIsSaidOnceWithTheLogOff) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    const int status = ForkedChild::Run([&] {
        LogCapture log(false);
        JsonLinesAnalytics sink(file);
        sink.GameStarted(1);
        if (!sink.IsOpen() || !log.lines().empty()) _exit(2);
        // The limit equals the present size, the 33 characters of the first report and its
        // newline, so not one more byte fits.
        kv::testing::FileSizeLimit full(std::filesystem::file_size(file));
        if (!full.set()) _exit(3);
        sink.GameStarted(2);
        static_cast<IAnalyticsService&>(sink).DesignEvent("Complete:Time:00002", 20.0f);
        // The failed write must close the sink, and the second report after it must not add
        // another line to the log.
        if (sink.IsOpen()) _exit(4);
        if (log.lines().size() != 1 || !log.Contains("cannot write")) _exit(5);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's check number " << WEXITSTATUS(status);
    // The reports that failed must leave no partial line behind.
    EXPECT_EQ(Lines(file), std::vector<std::string>{R"({"event":"GameStarted","level":1})"});
}

TEST(JsonLinesAnalytics, DefaultPathFollowsOptionThenEnvironmentThenStateHome) {
    struct Case {
        // An empty optional stands for a variable that is not set.
        std::optional<std::string> quill, xdg, home;
        std::string callerPath, expected;
    };
    // Each case adds one source and keeps the earlier ones set, so it shows the new one winning:
    // HOME, then XDG_STATE_HOME, then QUILL_ANALYTICS, then the caller's path.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "/home/p", "", "/home/p/.local/state/quill/analytics.jsonl"},
        {std::nullopt, "/state", "/home/p", "", "/state/quill/analytics.jsonl"},
        {"/tmp/a.jsonl", "/state", "/home/p", "", "/tmp/a.jsonl"},
        {"/tmp/a.jsonl", "/state", "/home/p", "/opt/b.jsonl", "/opt/b.jsonl"},
    };
    for (const auto& c : cases) {
        // The variables have to be in place before DefaultPath is called, and they last for one
        // case only.
        ScopedEnv a("QUILL_ANALYTICS", c.quill), b("XDG_STATE_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(JsonLinesAnalytics::DefaultPath(c.callerPath).string(), c.expected);
    }
}

}  // namespace
