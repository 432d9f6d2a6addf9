#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace kv::engine::backend::sdl {

// Pixels read back from the screen: 8-bit RGBA, rows from the bottom up, so (x, y) are screen
// coordinates with the origin at the bottom-left like everywhere else in the engine.
class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height) : width_(width), height_(height), data_(static_cast<std::size_t>(width * height) * 4, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return data_.empty(); }
    std::uint8_t* data() { return data_.data(); }
    const std::uint8_t* data() const { return data_.data(); }

    // The pixel at (x, y); transparent black outside the image.
    std::array<std::uint8_t, 4> At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
        return {data_[i], data_[i + 1], data_[i + 2], data_[i + 3]};
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> data_;
};

}  // namespace kv::engine::backend::sdl
