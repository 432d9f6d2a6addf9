/*
 * Runs the validator over the level files in assets/LevelDatas and checks that the folder holds
 * the full set, with nothing extra.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tools/levels/LevelSchedule.h"
#include "tools/levels/LevelValidator.h"

using namespace kv::quill::tools::levels;

namespace {
// The level files in the source tree, found from this file's own place in it.
std::filesystem::path ShippedFolder() {
    // Four steps up from this file: levels, tools, tests, then the root of the tree.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets" /
           "LevelDatas";
}
}  // namespace

TEST(ShippedLevelsTest, TheFolderHoldsExactlyTheFilesTheLookupAsksFor) {
    // Asserted, because directory_iterator throws on a missing folder.
    ASSERT_TRUE(std::filesystem::is_directory(ShippedFolder())) << ShippedFolder();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedFolder())) {
        EXPECT_TRUE(LevelSchedule::FileNumber(entry.path().filename().string()).has_value()) << entry.path();
        ++files;
    }
    // Names in a folder are unique and each was recognised above, so a matching count means no
    // file is missing.
    EXPECT_EQ(files, LevelSchedule::kLastFile + 1);
}

// One test per file, so the slow proofs run side by side.
class ShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevelTest, PassesTheValidator) {
    const auto report = LevelValidator::CheckFile(ShippedFolder() / LevelSchedule::FileName(GetParam()));
    // Joins all the problems, so one failure message shows everything wrong with the file.
    std::string problems;
    for (const auto& p : report.Problems) problems += "\n  " + p;
    EXPECT_TRUE(report.Passed()) << report.FileName << problems;
    // The record is dereferenced below, so the test stops here if the file could not be read.
    ASSERT_TRUE(report.Record.has_value());
    EXPECT_GE(report.MovesUsed, 1);
    EXPECT_LE(report.MovesUsed, report.Record->BallCount);
}

// Range leaves out its end, so the + 1 brings in the last file.
INSTANTIATE_TEST_SUITE_P(EveryFile, ShippedLevelTest, ::testing::Range(0, LevelSchedule::kLastFile + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives names such as File12, so a single level can be run by filter.
                             return "File" + std::to_string(info.param);
                         });
