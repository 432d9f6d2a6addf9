#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextAnchor.h"

namespace kv::engine::backend::sdl {

// Where the lines of a text go in its box, in pixels from the box's bottom-left corner. Lines break at
// '\n' and, with a wrap width, between words so a line fits it (a word wider than the box stays whole).
// The block of lines sits in the box by the alignment; a box of size zero makes the alignment an anchor
// around the point itself (upper-left: the text hangs below and right of it).
class TextLayout {
public:
    struct Line {
        std::string text;
        glm::vec2 origin{0.0f};  // bottom-left of the line's box, lineHeight tall
        float width = 0.0f;
    };
    // The width of a run of text in pixels.
    using Measure = std::function<float(std::string_view)>;

    // wrapWidth <= 0: no wrapping.
    static TextLayout Arrange(std::string_view text, const glm::vec2& box, render::TextAnchor alignment, float lineHeight,
                              float wrapWidth, const Measure& measure);

    std::vector<Line> lines;  // at least one, possibly empty
    glm::vec2 caret{0.0f};    // bottom of a caret after the last character
    float lineHeight = 0.0f;

private:
    static std::vector<std::string> Wrap(std::string_view paragraph, float wrapWidth, const Measure& measure);
};

}  // namespace kv::engine::backend::sdl
