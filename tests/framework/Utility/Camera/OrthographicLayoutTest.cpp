/*
 * Checks how an orthographic camera size, a column count and an origin are fitted to a grid. The
 * layout keeps its last fit in static state: Initialize replaces it and the accessors read it
 * back, so what one test leaves is still there for the next. The tests run a table of good fits,
 * then one fit after another, then inputs that must throw and leave the earlier fit in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include <glm/vec2.hpp>

#include "framework/Utility/Camera/OrthographicLayout.h"

using kv::quill::corekit::utility::camera::OrthographicLayout;
using kv::quill::corekit::utility::camera::Padding;

namespace {

// One call and the values expected from it. The table of refused inputs reuses the type, and its
// want fields are filled with zeros that are not read.
struct Fit {
    const char* what;
    int row;
    std::optional<int> column;  // none: the row form
    float aspect;
    Padding padding;
    glm::vec2 unit;
    int wantColumn;
    float wantSize;
    glm::vec2 wantOrigin;
};

void Apply(const Fit& f) {
    // With a column the five-argument grid form is called. Without one, the row form works out the
    // column count itself.
    if (f.column)
        OrthographicLayout::Initialize(f.row, *f.column, f.aspect, f.padding, f.unit);
    else
        OrthographicLayout::Initialize(f.row, f.aspect, f.padding, f.unit);
}

// The size is half the visible height. Five columns need 5 / (2 * 0.5625) = 4.444, less than the 5
// that ten rows need, so the height decides. In the 4 x 9 grid the width needs 9 / (2 * 0.5625) =
// 8 against 2 for the rows. With Top + Bottom at 3 of 10, the size is 5 / 0.7 = 50/7. The second
// and third entries are also used by index in the tests below, so their order matters.
const Fit kFits[] = {
    {"10 rows, no padding: raised from 4.444 to 5", 10, std::nullopt, 0.5625f, {}, {1, 1}, 5, 5.0f, {0, 0}},
    {"10 rows, paddings 2/1/1/0: raised to 50/7", 10, std::nullopt, 0.5625f, {2, 1, 1, 0}, {1, 1}, 7,
     50.0f / 7.0f, {0.5f, -0.7142857f}},
    {"4 x 9 grid: the width decides", 4, 9, 0.5625f, {}, {1, 1}, 9, 8.0f, {0, 0}},
    {"19 rows of 1.2-wide cells: a tiny negative correction", 19, std::nullopt, 0.625f, {}, {1.2f, 1}, 10, 10.56f,
     {0, 0}},
    {"no rows", 0, std::nullopt, 0.5625f, {}, {1, 1}, 0, 0.0f, {0, 0}},
};

}  // namespace

TEST(OrthographicLayout, FitsTheGrids) {
    for (const auto& f : kFits) {
        Apply(f);
        EXPECT_EQ(OrthographicLayout::Column(), f.wantColumn) << f.what;
        EXPECT_FLOAT_EQ(OrthographicLayout::OrthographicSize(), f.wantSize) << f.what;
        EXPECT_FLOAT_EQ(OrthographicLayout::Origin().x, f.wantOrigin.x) << f.what;
        EXPECT_FLOAT_EQ(OrthographicLayout::Origin().y, f.wantOrigin.y) << f.what;
        EXPECT_EQ(OrthographicLayout::Row(), f.row) << f.what;
        // Inputs are read back unchanged and compared exactly, while the computed values above are
        // allowed a few units in the last place.
        EXPECT_EQ(OrthographicLayout::Aspect(), f.aspect) << f.what;
        EXPECT_EQ(OrthographicLayout::UnitSize(), f.unit) << f.what;
        EXPECT_EQ(OrthographicLayout::Padding().Top, f.padding.Top) << f.what;
        EXPECT_EQ(OrthographicLayout::Padding().Left, f.padding.Left) << f.what;
    }
}

TEST(OrthographicLayout, ASecondFitReplacesEveryValue) {
    // The one entry with padding and an origin off zero. Anything left over from it would show
    // after the next fit, which has neither.
    Apply(kFits[1]);
    ASSERT_NE(OrthographicLayout::Origin(), glm::vec2(0, 0));
    Apply(kFits[2]);
    EXPECT_EQ(OrthographicLayout::Origin(), glm::vec2(0, 0));
    EXPECT_EQ(OrthographicLayout::Padding().Top, 0.0f);
    EXPECT_EQ(OrthographicLayout::Padding().Bottom, 0.0f);
    EXPECT_EQ(OrthographicLayout::Padding().Left, 0.0f);
    EXPECT_EQ(OrthographicLayout::Row(), 4);
    EXPECT_EQ(OrthographicLayout::Column(), 9);
    EXPECT_FLOAT_EQ(OrthographicLayout::OrthographicSize(), 8.0f);
}

TEST(OrthographicLayout, RefusesInputsThatGiveNoSensibleSizeAndKeepsTheLastFit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The last three entries are finite inputs whose results are not usable: dividing by 1e-40
    // passes the float limit of about 3.4e38, 10 rows of 1e38 make 1e39, and 10 * 1e30 columns do
    // not fit an int.
    const Fit bad[] = {
        {"aspect 0", 10, std::nullopt, 0.0f, {}, {1, 1}, 0, 0, {}},
        {"negative aspect", 10, 5, -0.5f, {}, {1, 1}, 0, 0, {}},
        {"aspect NaN", 10, std::nullopt, nan, {}, {1, 1}, 0, 0, {}},
        {"Top + Bottom 10", 10, std::nullopt, 0.5625f, {6, 4, 0, 0}, {1, 1}, 0, 0, {}},
        {"Top + Bottom 12, grid form", 10, 5, 0.5625f, {6, 6, 0, 0}, {1, 1}, 0, 0, {}},
        {"negative rows", -1, std::nullopt, 0.5625f, {}, {1, 1}, 0, 0, {}},
        {"negative columns", 4, -2, 0.5625f, {}, {1, 1}, 0, 0, {}},
        {"negative cell width", 4, 3, 0.5625f, {}, {-1, 1}, 0, 0, {}},
        {"infinite padding", 4, 3, 0.5625f, {0, 0, inf, 0}, {1, 1}, 0, 0, {}},
        {"size overflows to infinity", 10, std::nullopt, 1e-40f, {0, 0, 1, 0}, {1, 1}, 0, 0, {}},
        {"rows overflow to infinity", 10, 3, 0.5625f, {}, {1, 1e38f}, 0, 0, {}},
        {"columns beyond an int", 10, std::nullopt, 1e30f, {}, {1, 1}, 0, 0, {}},
    };
    for (const auto& f : bad) {
        // Each case starts from the same good fit. Finding its values again after the throw shows
        // that a refused input changed none of them.
        Apply(kFits[1]);
        EXPECT_THROW(Apply(f), std::invalid_argument) << f.what;
        EXPECT_EQ(OrthographicLayout::Column(), 7) << f.what;
        EXPECT_FLOAT_EQ(OrthographicLayout::OrthographicSize(), 50.0f / 7.0f) << f.what;
        EXPECT_FLOAT_EQ(OrthographicLayout::Origin().x, 0.5f) << f.what;
        EXPECT_EQ(OrthographicLayout::Aspect(), 0.5625f) << f.what;
    }
}
