#include "framework/Utility/Camera/OrthographicLayout.h"

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kv::quill::corekit::utility::camera {

float OrthographicLayout::aspect_ = 0.0f;
float OrthographicLayout::orthographicSize_ = OrthographicLayout::DEFAULT_ORTHOGRAPHIC_SIZE;
int OrthographicLayout::row_ = 0;
int OrthographicLayout::column_ = 0;
Padding OrthographicLayout::padding_;
glm::vec2 OrthographicLayout::origin_{0.0f, 0.0f};
glm::vec2 OrthographicLayout::unitSize_{0.0f, 0.0f};

// Everything one Initialize computes, worked out in full before any of it becomes visible, so a rejected
// call leaves the previous fit as it was.
struct OrthographicLayout::Fit {
    float aspect = 0.0f;
    float size = 0.0f;
    int row = 0;
    int column = 0;
    camera::Padding padding;
    glm::vec2 unitSize{0.0f, 0.0f};
    glm::vec2 origin{0.0f, 0.0f};
};

namespace {

constexpr float kDefaultSize = OrthographicLayout::DEFAULT_ORTHOGRAPHIC_SIZE;

[[noreturn]] void Reject(const std::string& why) { throw std::invalid_argument("OrthographicLayout: " + why); }

void CheckInputs(int row, float aspect, const Padding& padding, glm::vec2 unitSize) {
    if (row < 0) Reject("the row count is negative");
    if (!std::isfinite(aspect) || !(aspect > 0.0f)) Reject("the aspect must be above 0");
    if (!std::isfinite(unitSize.x) || !std::isfinite(unitSize.y) || unitSize.x < 0.0f || unitSize.y < 0.0f)
        Reject("cell sizes must be finite and not negative");
    if (!std::isfinite(padding.Top) || !std::isfinite(padding.Bottom) || !std::isfinite(padding.Left) ||
        !std::isfinite(padding.Right))
        Reject("paddings must be finite");
    // At 10 the vertical paddings alone take the whole height at any size, and the raised size is infinite.
    if (padding.Top + padding.Bottom >= 10.0f) Reject("Top + Bottom must stay below 10");
}

// A floor that becomes a column count, refused when it does not fit one.
int ColumnsOf(double value) {
    const double whole = std::floor(value);
    if (!(whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX)))
        Reject("the column count is out of range");
    return static_cast<int>(whole);
}

// The size at which the columns and the side paddings fill the width.
float SizeForWidth(int column, float aspect, const Padding& p, glm::vec2 unit) {
    return (unit.x * static_cast<float>(column) + (p.Left + p.Right)) / (aspect + aspect);
}

// Raised to the size at which the rows and the scaled vertical paddings fill the height, when they do not fit.
float FitHeight(float size, int row, const Padding& p, glm::vec2 unit) {
    const float rows = unit.y * static_cast<float>(row);
    const float vertical = p.Top + p.Bottom;
    if ((size + size) - (size / kDefaultSize) * vertical < rows)
        return ((rows * 0.5f) * kDefaultSize) / ((10.0f - vertical) * 0.5f);
    return size;
}

float CheckedSize(float size) {
    if (!std::isfinite(size) || size < 0.0f) Reject("the inputs give a negative or infinite size");
    return size;
}

}  // namespace

void OrthographicLayout::Initialize(int row, float aspect, const camera::Padding& padding, glm::vec2 unitSize) {
    CheckInputs(row, aspect, padding, unitSize);
    Fit fit{aspect, 0.0f, row, 0, padding, unitSize, {}};
    const camera::Padding& p = padding;
    fit.column = ColumnsOf(aspect * ((unitSize.y * static_cast<float>(row) + p.Top) + p.Bottom));
    fit.size = CheckedSize(FitHeight(SizeForWidth(fit.column, aspect, p, unitSize), row, p, unitSize));

    // Top up the columns to fill the width of the final size. The two size-times-aspect products are
    // widened to double before they are summed, while the width the columns already take stays a float:
    // that is the evaluation the layouts were tuned on. It differs from all-float arithmetic where the
    // two sides are equal in exact terms: 19 rows of 1.2 x 1 cells at aspect 0.625 settle on 10 columns
    // this way (a difference of -2.4e-7 floors to -1), where all-float would keep 11.
    const double fill = static_cast<double>(fit.size) * aspect + static_cast<double>(fit.size) * aspect;
    const float taken = unitSize.x * static_cast<float>(fit.column) + (p.Left + p.Right);
    const int more = ColumnsOf(fill - static_cast<double>(taken));
    if ((more > 0 && fit.column > INT_MAX - more) || (more < 0 && fit.column < INT_MIN - more))
        Reject("the column count is out of range");
    fit.column += more;
    if (fit.column < 0) Reject("the inputs give a negative column count");
    Commit(fit);
}

void OrthographicLayout::Initialize(int row, int column, float aspect, const camera::Padding& padding,
                                    glm::vec2 unitSize) {
    CheckInputs(row, aspect, padding, unitSize);
    if (column < 0) Reject("the column count is negative");
    Fit fit{aspect, 0.0f, row, column, padding, unitSize, {}};
    fit.size = CheckedSize(FitHeight(SizeForWidth(column, aspect, padding, unitSize), row, padding, unitSize));
    Commit(fit);
}

void OrthographicLayout::Commit(const Fit& f) {
    const glm::vec3 origin = GetOrigin(f.size, f.padding);
    aspect_ = f.aspect;
    orthographicSize_ = f.size;
    row_ = f.row;
    column_ = f.column;
    padding_ = f.padding;
    unitSize_ = f.unitSize;
    origin_ = {origin.x, origin.y};
}

glm::vec3 OrthographicLayout::GetOrigin(float orthographicSize, const camera::Padding& p) {
    const float k = orthographicSize / kDefaultSize;
    return {(p.Left - p.Right) * 0.5f, (k * p.Bottom - k * p.Top) * 0.5f, 0.0f};
}

}  // namespace kv::quill::corekit::utility::camera
