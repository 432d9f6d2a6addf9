/*
 * Runs one set of checks against both preference stores, so that they cannot drift apart in what
 * callers see. Each test gets a fresh temporary folder and a store built by the case's factory,
 * and works only through the common interface. The checks cover defaults, typed rows, replacement,
 * deletion and values that are hard to store exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "support/TempDir.h"

using namespace kv::engine::prefs;
using kv::testing::TempDir;

namespace {

struct StoreCase {
    const char* name;
    std::function<std::unique_ptr<IPlayerPrefs>(const TempDir&)> make;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes.
    friend void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }
};

// Both stores must answer alike: game code is tested on the memory one and ships on the file one.
class PlayerPrefsContract : public ::testing::TestWithParam<StoreCase> {
protected:
    // Declared before the store because the factory needs it, and so that the store is destroyed
    // before its folder.
    TempDir dir;
    std::unique_ptr<IPlayerPrefs> prefs = GetParam().make(dir);
};

TEST_P(PlayerPrefsContract, GetWithDefaultDoesNotCreateTheKey) {
    EXPECT_EQ(prefs->GetInt("Level", 7), 7);
    EXPECT_EQ(prefs->GetFloat("UniqueLevelStart00001", 2.5f), 2.5f);
    EXPECT_FALSE(prefs->HasKey("Level"));
    EXPECT_FALSE(prefs->HasKey("UniqueLevelStart00001"));
}

TEST_P(PlayerPrefsContract, RowsAreTypedAndASetReplacesTheType) {
    prefs->SetInt("Sound", 1);
    prefs->SetFloat("Time", 0.1f);
    EXPECT_EQ(prefs->GetInt("Sound", -1), 1);
    // Exact equality is intended: a float widened to double and narrowed again comes back
    // unchanged.
    EXPECT_EQ(prefs->GetFloat("Time", -1.0f), 0.1f);
    // Reading a row as the other type gives the default, not a converted value.
    EXPECT_EQ(prefs->GetFloat("Sound", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetInt("Time", -1), -1);
    EXPECT_TRUE(prefs->HasKey("Sound"));

    prefs->SetFloat("Sound", 3.0f);
    EXPECT_EQ(prefs->GetInt("Sound", -1), -1);
    EXPECT_EQ(prefs->GetFloat("Sound", -1.0f), 3.0f);

    prefs->DeleteKey("Sound");
    EXPECT_FALSE(prefs->HasKey("Sound"));
    EXPECT_EQ(prefs->GetFloat("Sound", 9.0f), 9.0f);
    // Deleting a key that does not exist must be harmless.
    prefs->DeleteKey("never there");
}

TEST_P(PlayerPrefsContract, ExtremeValuesAndAwkwardKeysRoundTrip) {
    // The quote would end a string literal if the key were pasted into SQL text.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    // The length is given because construction from a plain literal would stop at the NUL and
    // leave just "a", which the HasKey check below rules out.
    const std::string withNul("a\0b", 3);
    prefs->SetInt(hostile, std::numeric_limits<int>::min());
    prefs->SetInt(withNul, std::numeric_limits<int>::max());
    prefs->SetInt("", 42);
    prefs->SetFloat("inf", std::numeric_limits<float>::infinity());
    prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs->SetFloat("tiny", std::numeric_limits<float>::denorm_min());

    EXPECT_EQ(prefs->GetInt(hostile), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetInt(withNul), std::numeric_limits<int>::max());
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetInt(""), 42);
    EXPECT_EQ(prefs->GetFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN never equals itself, hence isnan; the default of 1 would expose a lost row. SQLite turns
    // a bound NaN into NULL, so this value is easily lost.
    EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 1.0f)));
    EXPECT_EQ(prefs->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PlayerPrefsContract,
    ::testing::Values(StoreCase{"InMemory", [](const TempDir&) { return std::make_unique<InMemoryPlayerPrefs>(); }},
                      StoreCase{"Sqlite",
                                [](const TempDir& d) {
                                    // The file lies in the test's own folder, so no rows pass from
                                    // one test to another.
                                    return std::make_unique<SqlitePlayerPrefs>(d / "prefs.sqlite3");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
