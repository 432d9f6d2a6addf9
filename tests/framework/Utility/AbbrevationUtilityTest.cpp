#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <string>

#include "framework/Utility/AbbrevationUtility.h"

using kv::quill::corekit::utility::AbbrevationUtility;

namespace {

struct Case {
    float number;
    const char* text;
};

const Case kCases[] = {
    {999.0f, "999"},
    {1000.0f, "1.0K"},
    {1050.0f, "1.0K"},  // 0.5 rounds to the even 0
    {1150.0f, "1.2K"},  // 1.5 rounds to the even 2
    {1234.0f, "1.2K"},
    {1250.0f, "1.2K"},
    {1350.0f, "1.4K"},
    {1999.0f, "1.9K"},      // a rounded 10 shows as 9, never carried
    {999999.0f, "999.9K"},  // the same below a million
    {1000000.0f, "1.0M"},
    {1000000000.0f, "1.0B"},
    // The band edges: the largest float below each step, and the step itself.
    {999.9f, "999.9"},
    {999999.9f, "999.9K"},
    {999999936.0f, "999.9M"},
    {1250000000.0f, "1.2B"},  // the tie to even holds in the top band too
    // Past 2^24 the steps work on the float's own value, which is not the decimal it was written as;
    // only the whole part is written as the whole number it stands for (1.5e10 once gave "15.000001.0B").
    {9e9f, "8.9B"},        // the float is 8,999,999,488
    {1e10f, "10.0B"},      // exact
    {1.5e10f, "15.0B"},    // 15,000,000,512: the quotient comes out as 15.000001
    {2.5e12f, "2499.9B"},  // 2,499,999,956,992
    {-2.5e12f, "-2499.9B"},
    {9e15f, "8999999.8B"},
    {std::numeric_limits<float>::max(), "340282360000000000000000000000.5B"},
    {-1234.0f, "-1.2K"},
    {-999.0f, "-999"},
    {-12.0f, "-12"},
    {12.5f, "12.5"},
    {std::numeric_limits<float>::infinity(), "inf"},
};

// A decimal comma, as a German phone would have it.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST(AbbrevationUtility, AbbreviatesAsTheCountersShowIt) {
    for (const auto& c : kCases) EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
}

TEST(AbbrevationUtility, WritesADotWhateverTheLocale) {
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string small = AbbrevationUtility::AbbreviateNumber(12.5f);
    const std::string large = AbbrevationUtility::AbbreviateNumber(1234.0f);
    std::locale::global(before);
    EXPECT_EQ(small, "12.5");
    EXPECT_EQ(large, "1.2K");
}
