#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/Utility/Camera/Padding.h"

namespace kv::quill::corekit::utility::camera {

// Fits an orthographic camera to a grid of cells with paddings around it: the size (half the visible
// height), the columns that fit the screen when only the rows are given, and the centre offset the
// paddings call for. The results are process-wide; each Initialize replaces all of them, and the caller
// applies them to its camera.
class OrthographicLayout {
public:
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;

    OrthographicLayout() = default;

    // Screen width over height, as passed.
    static float Aspect() { return aspect_; }
    static float OrthographicSize() { return orthographicSize_; }
    static int Row() { return row_; }
    // Given, or computed by the row form.
    static int Column() { return column_; }
    static const camera::Padding& Padding() { return padding_; }
    // Centre offset: x from the side paddings, y from the vertical ones.
    static glm::vec2 Origin() { return origin_; }
    // Width and height of one cell in world units.
    static glm::vec2 UnitSize() { return unitSize_; }

    // Fits by row count: as many columns as the screen's width holds at the size the rows need.
    // Throws std::invalid_argument, changing nothing, for a negative row count, an aspect that is not
    // above 0, negative or non-finite cell sizes, non-finite paddings, Top + Bottom of 10 or more (the
    // rows could never fit), or any other input that would make the size negative or infinite.
    static void Initialize(int row, float aspect, const camera::Padding& padding, glm::vec2 unitSize);
    // Fits a grid of known size; the column count stays as passed. Throws as above, also for negative columns.
    static void Initialize(int row, int column, float aspect, const camera::Padding& padding, glm::vec2 unitSize);

private:
    struct Fit;
    static void Commit(const Fit& fit);
    static glm::vec3 GetOrigin(float orthographicSize, const camera::Padding& padding);

    static float aspect_;
    static float orthographicSize_;
    static int row_;
    static int column_;
    static camera::Padding padding_;
    static glm::vec2 origin_;
    static glm::vec2 unitSize_;
};

}  // namespace kv::quill::corekit::utility::camera
