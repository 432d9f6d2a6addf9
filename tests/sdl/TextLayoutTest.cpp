#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/TextLayout.h"

using namespace kv::engine::backend::sdl;
using kv::engine::render::TextAnchor;

namespace {
// Every character 10 px wide.
float Measure(std::string_view s) { return 10.0f * static_cast<float>(s.size()); }
}  // namespace

TEST(TextLayout, PlacesTheBlockByAlignmentInABoxOrAroundAPoint) {
    struct Case {
        TextAnchor anchor;
        glm::vec2 box;
        glm::vec2 firstLine;  // origin of the first of two lines "abc" / "de"
        float secondX;
    };
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, {100, 60}, {0, 40}, 0},
        {TextAnchor::MiddleCenter, {100, 60}, {35, 30}, 40},
        {TextAnchor::LowerRight, {100, 60}, {70, 20}, 80},
        // A point: upper-left hangs below and right of it, middle-centre is centred on it.
        {TextAnchor::UpperLeft, {0, 0}, {0, -20}, 0},
        {TextAnchor::MiddleCenter, {0, 0}, {-15, 0}, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const auto layout = TextLayout::Arrange("abc\nde", c.box, c.anchor, 20.0f, 0.0f, Measure);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[0].origin, c.firstLine);
        EXPECT_EQ(layout.lines[1].origin, glm::vec2(c.secondX, c.firstLine.y - 20.0f));
        EXPECT_EQ(layout.caret, glm::vec2(c.secondX + 20.0f, c.firstLine.y - 20.0f));
    }
}

TEST(TextLayout, WrapsBetweenWordsToTheWidthAndKeepsALongWordWhole) {
    const auto layout = TextLayout::Arrange("one two three extraordinary", {90, 100}, TextAnchor::UpperLeft, 20.0f, 90.0f, Measure);
    std::vector<std::string> lines;
    for (const auto& l : layout.lines) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"one two", "three", "extraordinary"}));

    // A line exactly as wide as the box stays whole; no wrap width, no wrapping.
    EXPECT_EQ(TextLayout::Arrange("abc def", {70, 20}, TextAnchor::UpperLeft, 20.0f, 70.0f, Measure).lines.size(), 1u);
    EXPECT_EQ(TextLayout::Arrange("abc def", {10, 20}, TextAnchor::UpperLeft, 20.0f, 0.0f, Measure).lines.size(), 1u);

    // An empty text still has a line for the caret, centred.
    const auto empty = TextLayout::Arrange("", {100, 40}, TextAnchor::MiddleCenter, 20.0f, 100.0f, Measure);
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_EQ(empty.caret, glm::vec2(50, 10));
}
