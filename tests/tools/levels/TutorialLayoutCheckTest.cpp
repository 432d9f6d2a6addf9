/*
 * Checks that the layout checker accepts the generator's boards for levels 0 and 1, and that it
 * reports the right problem once a board is spoiled. Each spoiled board starts as a fresh
 * generator board, takes one change and goes to Problems, whose messages Joined turns into one
 * text to search. Level 5 is tested on a plain one-colour grid, for its hammer slots and its
 * width.
 */
#include "tools/levels/TutorialLayoutCheck.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tools/levels/LevelGenerator.h"

using namespace kv::quill::tools::levels;
using kv::quill::game::WrapperLevelData;

namespace {
std::string Joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const auto& p : problems) s += p + "\n";
    return s;
}
}  // namespace

TEST(TutorialLayoutCheckTest, HandLaidBoardsFitTheirTutorials) {
    EXPECT_EQ(Joined(TutorialLayoutCheck::Problems(0, LevelGenerator::Tutorial())), "");
    EXPECT_EQ(Joined(TutorialLayoutCheck::Problems(1, LevelGenerator::FirstLevel())), "");
}

TEST(TutorialLayoutCheckTest, CatchesBoardsThatBreakTheirTutorial) {
    struct Case {
        const char* name;
        int file;
        std::function<void(WrapperLevelData&)> change;
        std::string expected;
    };
    // A uid indexes the list directly, counted row by row from the front: with nine columns, uid
    // 138 is row 15, column 3.
    auto at = [](WrapperLevelData& d, int uid) -> int& { return (*d.BallDataList)[static_cast<std::size_t>(uid)]; };
    const Case cases[] = {
        {"level 0 with uid 3 filled", 0, [&](WrapperLevelData& d) { at(d, 3) = 1; }, "uid 3 must be empty"},
        {"level 0 step 1 in the middle's colour", 0,
         [&](WrapperLevelData& d) {
             // These uids are the left block; painted 1 it merges with the middle, so the group of
             // step 0 grows past its own slots.
             for (int uid : {0, 1, 2, 9, 10, 11, 18, 19}) at(d, uid) = 1;
         },
         "the group of step 0 is"},
        {"level 0 step 2 in the ball's colour", 0,
         [&](WrapperLevelData& d) {
             for (int uid : {6, 7, 8, 15, 16, 17, 25, 26}) at(d, uid) = 0;
         },
         "step 2 has colour 0"},
        {"level 0 with two moves", 0, [](WrapperLevelData& d) { d.BallCount = 2; }, "at least 3 moves"},
        {"level 0 in the wrong size", 0, [](WrapperLevelData& d) { d.Column = 3; d.Row = 9; }, "9 columns by 3 rows"},
        {"level 1 one row short", 1, [](WrapperLevelData& d) { d.Row = 19; }, "at least 20 rows"},
        {"level 1 without its right-hand 2s in row 9", 1,
         [&](WrapperLevelData& d) {
             // Uids 85 to 89 are columns 4 to 8 of row 9. Without them the 2s of this layer no
             // longer reach the right wall.
             for (int uid = 85; uid <= 89; ++uid) at(d, uid) = 0;
         },
         "step 2: a throw at slot 65 does not blast"},
        {"level 1 without step-4 slot 138", 1, [&](WrapperLevelData& d) { at(d, 138) = -1; }, "slot 138 holds no piece"},
        {"level 1 whose last blast leaves the back row", 1,
         [&](WrapperLevelData& d) {
             // Four more rows of nine places go behind the original 20, so the list still fits the
             // grid.
             d.Row = 24;
             for (int i = 0; i < 4 * 9; ++i) d.BallDataList->push_back(i % 2 == 0 ? 0 : 4);
         },
         "leaves pieces on the board"},
    };
    for (const Case& c : cases) {
        WrapperLevelData d = c.file == 0 ? LevelGenerator::Tutorial() : LevelGenerator::FirstLevel();
        c.change(d);
        const std::string problems = Joined(TutorialLayoutCheck::Problems(c.file, d));
        // One change can raise several messages, so the expected text need only be among them.
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.name << " gave:\n" << problems;
    }
}

TEST(TutorialLayoutCheckTest, LevelFiveNeedsItsHammerSlots) {
    WrapperLevelData d;
    d.BallCount = 10;
    d.Column = 9;
    d.Row = 9;
    // 81 places end at uid 80: slot 76 is filled, while 84 lies past the grid.
    d.BallDataList.emplace(81, 1);
    const std::string problems = Joined(TutorialLayoutCheck::Problems(5, d));
    EXPECT_EQ(problems.find("hammer slot 76 "), std::string::npos) << problems;
    EXPECT_NE(problems.find("hammer slot 84 holds no piece"), std::string::npos) << problems;
    d.Column = 11;
    // 11 columns by 9 rows need 99 places, so the list grows along with the width.
    d.BallDataList->resize(99, 1);
    EXPECT_NE(Joined(TutorialLayoutCheck::Problems(5, d)).find("9 columns wide"), std::string::npos);
}
