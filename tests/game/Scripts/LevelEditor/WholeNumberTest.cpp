/*
 * Pins how text becomes an int: Parse gives a value only for a whole decimal number that fits,
 * while IsWritten judges the form alone, so text refused by Parse but accepted by IsWritten is a
 * number out of range.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/Scripts/LevelEditor/WholeNumber.h"

using kv::quill::gametemplate::levelEditor::WholeNumber;

TEST(WholeNumber, ReadsOnlyWholeDecimalNumbersInRange) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The smallest int is spelled -2147483647 - 1 because 2147483648 does not fit an int, so
    // negating that literal would not give an int.
    const Case cases[] = {
        {"7", 7},           {" 12 ", 12},  {"-3", -3},         {"+4", 4},      {"007", 7},
        {"2147483647", 2147483647},        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},      {"", std::nullopt}, {"  ", std::nullopt},
        {"7x", std::nullopt}, {"1.5", std::nullopt}, {"1e3", std::nullopt}, {"0x10", std::nullopt},
        {"+-1", std::nullopt}, {"- 1", std::nullopt}, {"+", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeNumber::Parse(c.text), c.value) << '"' << c.text << '"';
}

TEST(WholeNumber, TellsANumberTooLongForAnIntFromATypo) {
    for (const char* text : {"99999999999", "-99999999999", " +12345678901 ", "7", "-0"})
        EXPECT_TRUE(WholeNumber::IsWritten(text)) << text;
    for (const char* text : {"1-2", "", " ", "-", "+-1", "1 2", "1.0", "12a", "0x1"})
        EXPECT_FALSE(WholeNumber::IsWritten(text)) << text;
}
