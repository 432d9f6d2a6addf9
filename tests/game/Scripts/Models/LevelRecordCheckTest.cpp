/*
 * Runs one table of level records through four forms of LevelRecordCheck, then pins how level
 * numbers are padded. The forms agree on board size and list length, and differ in whether they
 * also look at the moves, the ids and the number of colours. The result of Problem tests false for
 * an accepted record, hence the negations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/Scripts/Models/LevelNumberFormat.h"
#include "game/Scripts/Models/LevelRecordCheck.h"

using kv::quill::game::LevelNumberFormat;
using kv::quill::game::LevelRecordCheck;
using kv::quill::game::WrapperLevelData;

TEST(LevelRecordCheck, EachReaderAppliesItsOwnParts) {
    struct Case {
        const char* what;
        WrapperLevelData record;
        bool structural, board3, editor;  // passes the lookup, the board with 3 colours, the editor
    };
    // With 3 colours the ids 0 to 2 can be shown, so id 3 fails the board alone. Entries past the
    // board's places are not looked at, which lets the 99 through. A board may have 10000 places
    // at most. 2147483647 squared, cut to 32 bits, is 1, exactly the length of the list given.
    const std::vector<Case> cases = {
        {"coloured 2x2", {5, 2, 2, std::vector<int>{0, 1, -1, 2}}, true, true, true},
        {"longer list", {5, 2, 1, std::vector<int>{0, -1, 99}}, true, true, true},
        {"colour past the materials", {5, 2, 2, std::vector<int>{0, 1, -1, 3}}, true, false, true},
        {"all empty", {5, 2, 2, std::vector<int>{-1, -1, -1, -1}}, false, false, true},
        {"id below -1", {5, 2, 2, std::vector<int>{0, 1, -1, -2}}, false, false, true},
        {"short list", {5, 2, 2, std::vector<int>{0, 1, 2}}, false, false, false},
        {"no list", {5, 2, 2, std::nullopt}, false, false, false},
        {"no rows", {5, 2, 0, std::vector<int>{0}}, false, false, true},
        {"no columns, no list entries", {5, 0, 2, std::vector<int>{}}, false, false, true},
        {"negative rows", {5, 2, -1, std::vector<int>{0}}, false, false, false},
        {"largest board", {5, 100, 100, std::vector<int>(10000, 0)}, true, true, true},
        {"one place too many", {5, 10001, 1, std::vector<int>(10001, 0)}, false, false, false},
        {"product past 32 bits", {5, 2147483647, 2147483647, std::vector<int>{0}}, false, false, false},
        // The board never reads the moves; the lookup refuses a level without one, and plays any number.
        {"no move", {0, 2, 2, std::vector<int>{0, 1, -1, 2}}, false, true, true},
        {"negative moves", {-3, 2, 2, std::vector<int>{0, 1, -1, 2}}, false, true, true},
        {"one move", {1, 2, 2, std::vector<int>{0, 1, -1, 2}}, true, true, true},
        {"a thousand moves", {1000, 2, 2, std::vector<int>{0, 1, -1, 2}}, true, true, true},
        {"moves at the int limit", {2147483647, 2, 2, std::vector<int>{0, 1, -1, 2}}, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!LevelRecordCheck::Structural().Problem(c.record), c.structural) << c.what;
        EXPECT_EQ(!LevelRecordCheck::ForBoard(3).Problem(c.record), c.board3) << c.what;
        // Accepts a side of 0 but not a negative one, and ignores ids and moves.
        EXPECT_EQ(!LevelRecordCheck::SizeAndLength().Problem(c.record), c.editor) << c.what;
        // The editor's Save warns of, and the validator refuses, what either the lookup or the board refuses.
        EXPECT_EQ(!LevelRecordCheck::ForGame(3).Problem(c.record), c.structural && c.board3) << c.what;
    }
}

TEST(LevelNumberFormat, PadsToTheMinimumAndWritesLongerNumbersInFull) {
    EXPECT_EQ(LevelNumberFormat::FourDigits(7), "0007");
    EXPECT_EQ(LevelNumberFormat::FourDigits(52), "0052");
    EXPECT_EQ(LevelNumberFormat::FourDigits(123456), "123456");
    // The minus sign comes on top of the four digits.
    EXPECT_EQ(LevelNumberFormat::FourDigits(-7), "-0007");
    EXPECT_EQ(LevelNumberFormat::FiveDigits(0), "00000");
    // The magnitude of this number does not fit an int, so it cannot be formatted by negating it
    // first.
    EXPECT_EQ(LevelNumberFormat::FiveDigits(-2147483648), "-2147483648");
}
