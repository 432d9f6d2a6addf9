/*
 * Checks which rows fall into the low and the high aim area and how a scroll moves both.
 */
#include "game/Scene/AimAreas.h"

#include <gtest/gtest.h>

using kv::quill::gametemplate::scene::AimAreas;

TEST(AimAreasTest, AreasCoverTheFrontRowsAfterTheScroll) {
    EXPECT_EQ(AimAreas::ScrolledRows(0.0f), 0);
    EXPECT_EQ(AimAreas::ScrolledRows(2.0f), 4);  // lowest live uid 37 on a 9-wide board
    struct Case { int row, scrolled; bool low, high; };
    // Unscrolled, low ends at row 6 and high at 11. Four scrolled rows shift these limits to 10
    // and 15, and row 3 is left behind.
    const Case cases[] = {{0, 0, true, true},   {6, 0, true, true},   {7, 0, false, true}, {11, 0, false, true},
                          {12, 0, false, false}, {3, 4, false, false}, {10, 4, true, true}, {11, 4, false, true},
                          {15, 4, false, true},  {16, 4, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(AimAreas::InLow(c.row, c.scrolled), c.low) << "row " << c.row << " scrolled " << c.scrolled;
        EXPECT_EQ(AimAreas::InHigh(c.row, c.scrolled), c.high) << "row " << c.row << " scrolled " << c.scrolled;
    }
}
