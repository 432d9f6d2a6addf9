/*
 * Feeds LevelValidator small level files, each broken in one way, and compares the first problem
 * it reports with the expected text. A second test checks a folder holding just the tutorial,
 * where each absent file must still get its own report. Levels are built as records and turned
 * into text in the form the validator accepts, so a case fails for its intended fault and not for
 * its formatting.
 */
#include "tools/levels/LevelValidator.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "framework/IO/FileSystem.h"
#include "support/TempDir.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/LevelSchedule.h"

using namespace kv::quill::tools::levels;
using kv::quill::game::WrapperLevelData;

namespace {
// A small ordinary level: its back row of 2s already spans the walls, so the first ball wins it.
WrapperLevelData Small() {
    // Two rows of nine give 18 ids. The 2 at uid 4 is the only one in the first row, and it
    // touches the row of 2s behind it.
    WrapperLevelData d;
    d.BallCount = 4;
    d.Column = 9;
    d.Row = 2;
    d.BallDataList = std::vector<int>{1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    return d;
}

std::string Text(const WrapperLevelData& d) {
    // An ordered_json keeps the members in the order to_json writes them. Plain json would sort
    // them by name, and the validator compares the text with the saver's.
    nlohmann::ordered_json json;
    to_json(json, d);
    return json.dump();
}

std::string FirstProblem(const LevelValidator::Report& r) { return r.Problems.empty() ? "" : r.Problems.front(); }
}  // namespace

TEST(LevelValidatorTest, ChecksEachFileAsTheGameReadsIt) {
    kv::testing::TempDir dir;
    WrapperLevelData tenWide = Small();
    tenWide.Column = 10;
    // Two more ids make 20 for 10 x 2, so the width is the only thing wrong.
    tenWide.BallDataList->insert(tenWide.BallDataList->end(), {2, 2});
    // Uid 17 is the last place, and 7 is the first id past the palette of 0 to 6.
    WrapperLevelData badColour = Small();
    (*badColour.BallDataList)[17] = 7;
    WrapperLevelData extra = Small();
    extra.BallDataList->push_back(1);
    WrapperLevelData noMoves = Small();
    noMoves.BallCount = 0;
    WrapperLevelData tooLong = Small();
    // 18 ids plus 18 * 9 more fill 20 x 9 = 180 places, so the grid is valid and the single move
    // is what falls short.
    tooLong.Row = 20;
    tooLong.BallCount = 1;
    kv::engine::Random rng(3);
    for (int i = 0; i < 18 * 9; ++i) tooLong.BallDataList->push_back(rng.Range(3, 7));
    // An empty `expected` means the file must pass.
    struct Case { const char* name; std::string file, text, expected; };
    const Case cases[] = {
        {"a level the solver wins", "LevelData_0002.json", Text(Small()), ""},
        {"a trailing line break", "LevelData_0003.json", Text(Small()) + "\n", "not what the game's saver writes"},
        {"members out of order", "LevelData_0003.json",
         R"({"Column":9,"BallCount":4,"Row":2,"BallDataList":[1,1,1,1,2,1,1,1,1,2,2,2,2,2,2,2,2,2]})",
         "not what the game's saver writes"},
        {"not JSON", "LevelData_0004.json", "{\"BallCount\":", "the game cannot read it"},
        {"an empty file", "LevelData_0004.json", "", "the file is empty"},
        {"a name the lookup never asks for", "LevelData_0058.json", Text(Small()), "not a level file"},
        {"a colour outside the palette", "LevelData_0006.json", Text(badColour), "only 7 colours exist"},
        {"a width without a platform", "LevelData_0006.json", Text(tenWide), "no platform for 10 columns"},
        {"no moves", "LevelData_0006.json", Text(noMoves), "the level grants 0 moves"},
        {"ids past the grid", "LevelData_0006.json", Text(extra), "holds 19 ids for 18 places"},
        {"too few moves", "LevelData_0006.json", Text(tooLong), "no win found within 1 moves"},
    };
    for (const Case& c : cases) {
        // Several cases share a file name, so each is checked straight after it is written. The
        // name counts too, as the LevelData_0058.json case shows.
        const auto report = LevelValidator::CheckFile(dir.Write(c.file, c.text));
        EXPECT_EQ(report.Passed(), c.expected.empty()) << c.name;
        // Looks at the first problem alone, so a new case must have its intended fault reported
        // before any other. For the passing case the search is for an empty string, which is found
        // in any text; Passed() decides there.
        EXPECT_NE(FirstProblem(report).find(c.expected), std::string::npos) << c.name << ": " << FirstProblem(report);
    }
}

TEST(LevelValidatorTest, AFolderReportsTheFilesItLacks) {
    kv::testing::TempDir dir;
    kv::quill::corekit::io::FileSystem::Save(dir / LevelSchedule::FileName(0), LevelGenerator::Tutorial());
    const auto reports = LevelValidator::CheckFolder(dir.path());
    // One report per file number from 0 to kLastFile, so the index is the file number. Asserted
    // because the lines below index into the list.
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(LevelSchedule::kLastFile + 1));
    EXPECT_TRUE(reports[0].Passed()) << FirstProblem(reports[0]);
    EXPECT_EQ(reports[0].MovesUsed, 3);
    EXPECT_EQ(reports[1].FileName, "LevelData_0001.json");
    EXPECT_EQ(FirstProblem(reports[1]), "the file is missing");
}
