#pragma once

namespace kv::quill::corekit::utility::camera {

// Room kept free around a grid. Left and Right are world units; Top and Bottom are measured at the
// default orthographic size 5, so at size OS they span (OS / 5) * (Top + Bottom) world units.
class Padding {
public:
    float Top = 0.0f;
    float Bottom = 0.0f;
    float Left = 0.0f;
    float Right = 0.0f;

    Padding() = default;
    Padding(float top, float bottom, float left, float right) : Top(top), Bottom(bottom), Left(left), Right(right) {}
};

}  // namespace kv::quill::corekit::utility::camera
