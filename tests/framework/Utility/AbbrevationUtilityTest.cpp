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
    // Past 2^24 a float cannot hold the whole part of a sum: the text follows the number as written.
    {9e9f, "9.0B"},
    {1e10f, "10.0B"},
    {1.5e10f, "15.0B"},
    {2.5e12f, "2500.0B"},
    {-2.5e12f, "-2500.0B"},
    {9e15f, "9000000.0B"},
    {std::numeric_limits<float>::max(), "340282350000000000000000000000.0B"},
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
