#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace kv::engine;

namespace {
// Seeds whose first draw is the largest and the smallest 24-bit value, so both float bounds come out.
constexpr std::uint32_t kSeedTopDraw = 19333426;
constexpr std::uint32_t kSeedBottomDraw = 3054910;
}  // namespace

TEST(Random, IntegerRangeExcludesItsUpperBound) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{7, 8}, Case{-5, -1}}) {
        Random r(12345);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    Random r(1);
    EXPECT_EQ(r.Range(4, 4), 4);  // an empty range gives its lower bound
    EXPECT_EQ(r.Range(4, 2), 4);
}

TEST(Random, FloatRangeIncludesBothBounds) {
    struct Case {
        float min, max;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.1f, 0.7f}, Case{-3.3f, 1.9f}, Case{-1e6f, 3.7f}}) {
        Random top(kSeedTopDraw);
        EXPECT_EQ(top.Range(c.min, c.max), c.max) << c.min << ".." << c.max;
        Random bottom(kSeedBottomDraw);
        EXPECT_EQ(bottom.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
        Random r(99);
        for (int i = 0; i < 2000; ++i) {
            const float v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
    Random top(kSeedTopDraw);
    EXPECT_EQ(top.Value(), 1.0f);
}

TEST(Random, SameSeedRepeatsTheDraws) {
    auto draws = [](Random& r) {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) out.push_back(i % 2 ? r.Range(0, 1000) : r.Range(0.0f, 1.0f));
        return out;
    };
    Random a(42), b(42), c(43);
    const auto first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));
    a.InitState(42);  // reseeding starts the same sequence over
    EXPECT_EQ(first, draws(a));

    // The algorithm is ours and fixed: a replay recorded today must draw the same tomorrow, everywhere.
    Random pinned(1);
    EXPECT_EQ(pinned.NextUInt(), 1695105466u);
    EXPECT_EQ(pinned.NextUInt(), 1423115009u);
    EXPECT_EQ(pinned.NextUInt(), 634581793u);
    Random seven(7);
    EXPECT_EQ(seven.Range(0, 100), 41);
    EXPECT_EQ(seven.Range(-50, 50), -14);
}
