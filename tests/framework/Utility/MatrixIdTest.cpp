/*
 * Checks MatrixId as a plain value: arithmetic and text over its row and column, equality, and
 * hashing that lets it serve as a key in unordered containers.
 */
#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "framework/Utility/MatrixId.h"

using kv::quill::corekit::utility::MatrixId;

TEST(MatrixId, ArithmeticAndTextWorkOnRowAndColumn) {
    const MatrixId sum = MatrixId(1, 2) + MatrixId(3, 4);
    const MatrixId scaled = MatrixId(1, 2) * 3;
    EXPECT_EQ(sum.ToString(), "[4,6]");
    EXPECT_EQ(scaled.ToString(), "[3,6]");
    EXPECT_EQ(MatrixId(2, 5).ToString(), "[2,5]");
    EXPECT_EQ(MatrixId(-1, 0).ToString(), "[-1,0]");
    EXPECT_EQ(sum.RowId(), 4);
    EXPECT_EQ(sum.ColId(), 6);
}

TEST(MatrixId, ComparesAndHashesByValue) {
    struct Case {
        MatrixId a, b;
        bool equal;
    };
    const Case cases[] = {
        {{1, 2}, {1, 2}, true},
        {{1, 2}, {2, 1}, false},
        {{1, 2}, {1, 3}, false},
        {{0, 0}, {0, 0}, true},
    };
    const std::hash<MatrixId> hash;
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " " << c.b.ToString();
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a.ToString() << " " << c.b.ToString();
        if (c.equal) {
            // Equal ids must hash alike or a lookup would miss them. Unequal ids are allowed to
            // collide, so nothing is asked of them.
            EXPECT_EQ(hash(c.a), hash(c.b));
        }
    }

    // A separately made equal id finds the entry of the first.
    std::unordered_map<MatrixId, int> places{{MatrixId(3, 4), 7}};
    ASSERT_EQ(places.count(MatrixId(3, 4)), 1u);
    // The key is computed, (1,2) + (2,2) = (3,4), and still finds the stored entry.
    EXPECT_EQ(places.at(MatrixId(1, 2) + MatrixId(2, 2)), 7);
    EXPECT_EQ(places.count(MatrixId(4, 3)), 0u);

    std::unordered_set<MatrixId> grid;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) grid.insert(MatrixId(r, c));
    // Pairs such as (3,4) and (4,3) stay separate entries even if their hashes meet, because
    // equality decides.
    EXPECT_EQ(grid.size(), 100u);
}
