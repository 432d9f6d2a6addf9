/*
 * Checks shuffling, random picks and value reversal on lists and maps. The unseeded shuffles draw
 * from the process-wide generator, so those tests seed it through a guard object, while the seeded
 * forms take their seed as an argument. Most lists start as 0, 1, 2 and so on, which makes each
 * value name its starting position. The helpers use this to tell whether items were lost, stayed
 * in place or form a single cycle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/Extensions/ListExtensions.h"

using kv::engine::Random;
using kv::quill::corekit::extensions::ListExtensions;

namespace {

// Fills the list with 0 to n - 1, so that after a shuffle v[i] == i means that item i did not
// move.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// How many cycles the permutation has, where list[i] is the item that started at position list[i].
int CycleCount(const std::vector<int>& perm) {
    std::vector<bool> seen(perm.size(), false);
    int cycles = 0;
    for (std::size_t i = 0; i < perm.size(); ++i) {
        if (seen[i]) continue;
        ++cycles;
        // Follows the positions until it meets one already seen. For {1, 2, 0} the walk 0, 1, 2
        // covers everything, giving one cycle; {1, 0, 2} gives two. The values serve as indexes,
        // so the list must be a permutation of 0 to n - 1, which the caller asserts first.
        for (std::size_t j = i; !seen[j]; j = static_cast<std::size_t>(perm[j])) seen[j] = true;
    }
    return cycles;
}

// This form of is_permutation reads as many items from the second range as the first one has, so
// the comparison list is built with the same size.
bool IsPermutationOfIota(const std::vector<int>& v) { return std::is_permutation(v.begin(), v.end(), Iota(static_cast<int>(v.size())).begin()); }

// The global generator is process-wide; every test that reads it seeds it and puts a fixed seed back.
class GlobalSeed {
public:
    explicit GlobalSeed(int seed) { Random::Global().InitState(seed); }
    // Runs on an early return from a failed ASSERT as well, so a failing test does not pass its
    // seed on to the next.
    ~GlobalSeed() { Random::Global().InitState(0); }
};

}  // namespace

TEST(ListExtensions, UnseededShuffleIsOneCycleThroughEveryItem) {
    for (int count = 2; count <= 9; ++count) {
        for (int seed = 0; seed < 300; ++seed) {
            GlobalSeed s(seed);
            auto list = Iota(count);
            ListExtensions::Shuffle(list);
            ASSERT_TRUE(IsPermutationOfIota(list)) << "count " << count << " seed " << seed;
            for (int i = 0; i < count; ++i) ASSERT_NE(list[static_cast<std::size_t>(i)], i) << "count " << count << " seed " << seed;
            // Stronger than the check that nothing stayed: {1, 0, 3, 2} moves every item but has
            // two cycles.
            ASSERT_EQ(CycleCount(list), 1) << "count " << count << " seed " << seed;
        }
    }
}

TEST(ListExtensions, UnseededShuffleOfTwoOrThreeGivesOnlyTheRotations) {
    std::set<std::vector<std::string>> pairs, triples;
    for (int seed = 0; seed < 200; ++seed) {
        GlobalSeed s(seed);
        std::vector<std::string> two{"x", "y"}, three{"x", "y", "z"};
        ListExtensions::Shuffle(two);
        ListExtensions::Shuffle(three);
        pairs.insert(two);
        triples.insert(three);
    }
    EXPECT_EQ(pairs, (std::set<std::vector<std::string>>{{"y", "x"}}));
    // Three items have six orders. One leaves all in place and three swap a pair and leave the
    // third item, so only these two are single cycles.
    EXPECT_EQ(triples, (std::set<std::vector<std::string>>{{"y", "z", "x"}, {"z", "x", "y"}}));
}

TEST(ListExtensions, UnseededShuffleRepeatsAfterTheGlobalGeneratorIsReseeded) {
    auto first = Iota(20), second = Iota(20);
    {
        // The block ends the guard before the next one starts, so the second shuffle begins from a
        // fresh seeding.
        GlobalSeed s(77);
        ListExtensions::Shuffle(first);
    }
    {
        GlobalSeed s(77);
        ListExtensions::Shuffle(second);
    }
    EXPECT_EQ(first, second);
}

TEST(ListExtensions, SeededShuffleRepeatsPerSeedAndCanReachEveryOrder) {
    std::set<std::vector<int>> orders;
    bool pairStayed = false, pairSwapped = false;
    // Negative seeds are part of the range, and 300 seeds give each of the few small orders ample
    // chance to turn up.
    for (int seed = -50; seed < 250; ++seed) {
        auto a = Iota(12), b = Iota(12);
        ListExtensions::Shuffle(a, seed);
        ListExtensions::Shuffle(b, seed);
        ASSERT_EQ(a, b) << "seed " << seed;
        ASSERT_TRUE(IsPermutationOfIota(a));

        auto three = Iota(3);
        ListExtensions::Shuffle(three, seed);
        orders.insert(three);

        std::vector<char> pair{'x', 'y'};
        ListExtensions::Shuffle(pair, seed);
        (pair == std::vector<char>{'x', 'y'} ? pairStayed : pairSwapped) = true;
    }
    EXPECT_EQ(orders.size(), 6u);  // every order of three items, the identity included
    EXPECT_TRUE(pairStayed);
    EXPECT_TRUE(pairSwapped);
}

TEST(ListExtensions, ShufflesOfNoneOrOneItemChangeNothingAndDrawNothing) {
    GlobalSeed s(5);
    // A copy of the generator's state. If no shuffle below draws a number, the global generator
    // and this copy still give the same next value.
    const Random before = Random::Global();
    std::vector<int> empty, one{42};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    ListExtensions::ShuffleRestricted(one, 0);
    ListExtensions::Shuffle(empty, 3);
    ListExtensions::Shuffle(one, 3);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
    Random after = Random::Global();
    Random expected = before;
    EXPECT_EQ(after.NextUInt(), expected.NextUInt());
}

TEST(ListExtensions, RestrictedShufflesKeepTheHeadAndShuffleTheTail) {
    struct Case {
        int restrictionIndex;
        int kept;  // leading items that must stay where they are
    };
    // With five items, index 2 keeps positions 0 and 1 and shuffles 2 to 4. Index 4 leaves a tail
    // of one item, which cannot move, so all five stay. Indexes 5 and 9 leave no tail, and -3 acts
    // like 0.
    const Case cases[] = {{2, 2}, {4, 5}, {5, 5}, {9, 5}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        for (int seed = 0; seed < 100; ++seed) {
            GlobalSeed s(seed);
            auto unseeded = Iota(5);
            ListExtensions::ShuffleRestricted(unseeded, c.restrictionIndex);
            auto seeded = Iota(5);
            ListExtensions::ShuffleRestricted(seeded, c.restrictionIndex, seed);
            ASSERT_TRUE(IsPermutationOfIota(unseeded));
            ASSERT_TRUE(IsPermutationOfIota(seeded));
            for (int i = 0; i < 5; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (i < c.kept) {
                    ASSERT_EQ(unseeded[at], i) << "index " << c.restrictionIndex;
                    ASSERT_EQ(seeded[at], i) << "index " << c.restrictionIndex;
                } else {
                    // The unseeded tail is one cycle, so none of it stays.
                    ASSERT_NE(unseeded[at], i) << "index " << c.restrictionIndex << " seed " << seed;
                }
            }
            // The seeded form shuffles the tail exactly as Shuffle(tail, seed) would.
            auto tail = Iota(5);
            // Cuts the kept head off a fresh list, so that the same items in the same starting
            // order go through the plain seeded shuffle.
            tail.erase(tail.begin(), tail.begin() + c.kept);
            ListExtensions::Shuffle(tail, seed);
            ASSERT_TRUE(std::equal(tail.begin(), tail.end(), seeded.begin() + c.kept));
        }
    }
}

TEST(ListExtensions, RandomItemPicksTheSamePositionForTheSameSeedAndCount) {
    const std::vector<int> numbers{10, 11, 12, 13, 14, 15, 16};
    const std::vector<std::string> words{"a", "b", "c", "d", "e", "f", "g"};
    std::set<int> picked;
    for (int seed = 0; seed < 100; ++seed) {
        const int n = ListExtensions::GetRandomItem(numbers, seed);
        const std::string& w = ListExtensions::GetRandomItem(words, seed);
        // Position p holds 10 + p in one list and the letter 'a' + p in the other, so equal
        // offsets mean equal positions: 13 goes with "d", both at 3. The item type must not affect
        // the choice.
        EXPECT_EQ(n - 10, w[0] - 'a') << "seed " << seed;
        EXPECT_EQ(ListExtensions::GetRandomItem(numbers, seed), n);
        picked.insert(n);
    }
    // The hundred seeds together must reach all seven positions, the first and the last included.
    EXPECT_EQ(picked.size(), numbers.size());
    EXPECT_EQ(numbers, (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
}

TEST(ListExtensions, RandomItemOfAnEmptyListThrowsOutOfRange) {
    const std::vector<int> empty;
    EXPECT_THROW(ListExtensions::GetRandomItem(empty, 1), std::out_of_range);
}

TEST(ListExtensions, DictReverseHandsTheValuesBackwardsToTheKeys) {
    const std::map<std::string, int> three{{"a", 1}, {"b", 2}, {"c", 3}};
    // The keys keep their order and the values are dealt out from the back: "a" gets 3, "b" keeps
    // 2 as the middle entry, and "c" gets 1. The next check shows that the source map is
    // unchanged.
    EXPECT_EQ(ListExtensions::DictReverse(three), (std::map<std::string, int>{{"a", 3}, {"b", 2}, {"c", 1}}));
    EXPECT_EQ(three, (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}));

    const std::map<int, std::string> one{{7, "seven"}};
    EXPECT_EQ(ListExtensions::DictReverse(one), one);
    EXPECT_TRUE(ListExtensions::DictReverse(std::map<int, int>{}).empty());
}
