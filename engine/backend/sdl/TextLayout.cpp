/*
 * Arrange splits the text at newlines, has Wrap break each paragraph to the width, then places the
 * resulting lines from the top down. Widths come from the caller's measure function, which has to
 * use the same font and pixels as the box and line height.
 */
#include "engine/backend/sdl/TextLayout.h"

namespace kv::engine::backend::sdl {
namespace {
using render::TextAnchor;

// 0 left, 1 centre, 2 right; and 0 upper, 1 middle, 2 lower.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
// Both helpers rely on the anchors being numbered row by row from the upper left: value 5 gives
// column 2 and row 1, so right and middle.
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

// Half a pixel of slack, so a line measured exactly as wide as the box is not broken by rounding.
constexpr float kFitSlack = 0.5f;
}  // namespace

std::vector<std::string> TextLayout::Wrap(std::string_view paragraph, float wrapWidth, const Measure& measure) {
    if (wrapWidth <= 0.0f || measure(paragraph) <= wrapWidth + kFitSlack) return {std::string(paragraph)};
    std::vector<std::string> out;
    std::string current;
    std::size_t start = 0;
    // The end position itself is allowed, so a trailing space yields one last empty word and is
    // kept if it fits.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string_view word = paragraph.substr(start, end - start);
        // A line's first word is taken unmeasured, which is how an overlong word stays whole.
        // Leading spaces of a paragraph that needs wrapping vanish here.
        if (current.empty()) {
            current = word;
        } else if (std::string candidate = current + " " + std::string(word); measure(candidate) <= wrapWidth + kFitSlack) {
            // At 10 pixels a character and a width of 50, "aa bb cc" gives "aa bb" (50, fits) and
            // then "cc", since all three words would take 80.
            current = std::move(candidate);
        } else {
            out.push_back(std::move(current));
            current = word;
        }
        start = end + 1;
    }
    out.push_back(std::move(current));
    return out;
}

TextLayout TextLayout::Arrange(std::string_view text, const glm::vec2& box, TextAnchor alignment, float lineHeight,
                               float wrapWidth, const Measure& measure) {
    TextLayout layout;
    layout.lineHeight = lineHeight;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        for (auto& line : Wrap(paragraph, wrapWidth, measure)) layout.lines.push_back({std::move(line), {}, 0.0f});
        // Checked after the paragraph is added, so empty text gives one empty line and "a\n" gives
        // two, with the caret on the second.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }

    // For a box 100 high and two lines of 20 the block is 40, and its top lies at 100 for upper,
    // 70 for middle and 40 for lower. In the middle case the lines' origins are at 50 and 30.
    const float block = lineHeight * static_cast<float>(layout.lines.size());
    float top = box.y;
    if (Row(alignment) == 1) top = (box.y + block) * 0.5f;
    if (Row(alignment) == 2) top = block;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Line& line = layout.lines[i];
        line.width = line.text.empty() ? 0.0f : measure(line.text);
        float x = 0.0f;
        if (Column(alignment) == 1) x = (box.x - line.width) * 0.5f;
        if (Column(alignment) == 2) x = box.x - line.width;
        line.origin = {x, top - lineHeight * static_cast<float>(i + 1)};
    }
    // There is a last line to take, because Wrap returns at least one for each paragraph.
    const Line& last = layout.lines.back();
    layout.caret = {last.origin.x + last.width, last.origin.y};
    return layout;
}

}  // namespace kv::engine::backend::sdl
