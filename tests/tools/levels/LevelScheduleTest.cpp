/*
 * Checks LevelSchedule's file names, first-played levels and start steps, using a separate copy of
 * the level lookup as the yardstick.
 */
#include "tools/levels/LevelSchedule.h"

#include <gtest/gtest.h>

using namespace kv::quill::tools::levels;

namespace {
// The file the level lookup reads for a level, with the stored TotalLevel of 52.
int FileOfLevel(int level) {
    // Past level 52 the lookup cycles through files 7 to 57: level 53 reads file 7, level 99
    // (remainder 47) file 53, and level 104 (remainder 0) file 52.
    const int r = level % 52;
    if (level <= 52) return r == 0 ? 52 : level;
    return r == 0 ? 52 : r + 6;
}
}  // namespace

TEST(LevelScheduleTest, NamesTheFilesTheLookupAsksFor) {
    EXPECT_EQ(LevelSchedule::FileName(0), "LevelData_0000_Tutorial.json");
    EXPECT_EQ(LevelSchedule::FileName(7), "LevelData_0007.json");
    EXPECT_EQ(LevelSchedule::FileNumber("LevelData_0057.json"), 57);
    // Number 0 is refused here because level 0's file name carries the _Tutorial suffix.
    EXPECT_EQ(LevelSchedule::FileNumber("LevelData_0000.json"), std::nullopt);
    EXPECT_EQ(LevelSchedule::FileNumber("LevelData_0058.json"), std::nullopt);
}

TEST(LevelScheduleTest, EachFileIsPlayedFirstAtTheLevelThatReadsIt) {
    for (int file = 1; file <= LevelSchedule::kLastFile; ++file) {
        const int level = LevelSchedule::PlayedAtLevel(file);
        EXPECT_EQ(FileOfLevel(level), file) << "file " << file;
        // No lower level may read the same file, which is what makes this one the first.
        for (int earlier = 1; earlier < level; ++earlier) ASSERT_NE(FileOfLevel(earlier), file) << "file " << file;
    }
    struct Case { int level, step; };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{4, 6}, Case{5, 6}, Case{6, 7}, Case{99, 7}})
        EXPECT_EQ(LevelSchedule::StartStep(c.level), c.step) << "level " << c.level;
}
